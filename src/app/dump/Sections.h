// The sections of the state dump that the program layer itself provides.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Prefs;
}

namespace mergefort {

class GameSession;

// {utc, utcMs, frame, gameSeconds}: the fake clock and the frame loop.
nlohmann::json DumpTime(GameSession& session);
// {key: {type, value}} for every stored key, sorted by key.
nlohmann::json DumpPrefs(GameSession& session);
nlohmann::json PrefsToJson(const engine::Prefs& prefs);
// {errors, warnings}: how many of each the engine log holds.
nlohmann::json DumpLog(GameSession& session);
// {ads, video, network, messaging}: what the simulated outside world does.
nlohmann::json DumpPlatform(GameSession& session);
// {ready, videoOut, requester, network: {available, loadLeft, showing, videoLeft, shown,
// pendingNotices, paused}}: the ad manager and the simulated ad network.
nlohmann::json DumpAds(GameSession& session);
// {object path: text} of every active label (`dump --ui`).
nlohmann::json DumpUi(GameSession& session);
// [{name, active, depth}] for every view made so far, in the order they were made.
nlohmann::json DumpViews(GameSession& session);
// [{text, time}] for every tip shown, oldest first.
nlohmann::json DumpTips(GameSession& session);
// [{name, time, channel, loop, volume}] for every sound started, oldest first.
nlohmann::json DumpSounds(GameSession& session);
// Every PlayerInfo property by name; null before a profile exists.
nlohmann::json DumpProfile(GameSession& session);
// {GameStartTime, videoRewardCd, TreasureRewardCD, isVideoReward, isTreasureReward, nowDragindex,
// functions: {name: {unLockLevel, isUnLock}}}; null without a GameManager.
nlohmann::json DumpGameManager(GameSession& session);
// [{kind, name, value?, parameters?, services}] for every analytics call, oldest first.
nlohmann::json DumpAnalytics(GameSession& session);
// {messaging, usageStats, attribution, browser: [every address opened], analyticsJournal (its file
// name in the save folder, or null)}: what the outside services were asked for (never a key or a
// token).
nlohmann::json DumpServices(GameSession& session);
// The name of the active scene ("Loading", "Game"), or null.
nlohmann::json DumpScene(GameSession& session);

// [{cellIndex, state, locked, highlighted, piece}] per position of the cell list; piece is
// {level, box, golden, runState, fight, dragIndex} or null.
nlohmann::json DumpBoard(GameSession& session);
// [dragIndex] of every piece of the runway list, in order.
nlohmann::json DumpRunway(GameSession& session);
// {shown, bestFive}: the gold per second the profile shows and the five-best rate; null without
// a main screen.
nlohmann::json DumpGoldPerSecond(GameSession& session);
// {level, price}: the cannon the quick-buy button offers and the gold price it shows; null
// without a main screen or an offer.
nlohmann::json DumpQuickBuy(GameSession& session);
// {NowGuideID, played: [id], showing}; null without the guide overlay.
nlohmann::json DumpGuide(GameSession& session);

// {rows: [{level, itemID, kind, price, shown, buyCount, video}], packs: [{name, gold, diamonds}],
// open, tab, videoRewardId}: every shop row as the shop shows it (kind gold, diamonds, lock or
// none; shown the price label's text; video the video offer's button); packs, open, tab and
// videoRewardId once the shop was made. Null without the shop's data.
nlohmann::json DumpShop(GameSession& session);
// {offLineGold, boughtCannon, eggs, goldenEggs}: what the save owes the player.
nlohmann::json DumpPendingRewards(GameSession& session);

// {open, page, pages: [{type, unlocked, shown, open}], offset, gliding}: the menu screen and the
// pages in its strip; null until the menu was made.
nlohmann::json DumpMenu(GameSession& session);
// {spinsLeft, firstSpinDone, pendingReward, page}: the day's free spins and the reward drawn and
// not yet paid; page (null until made) is the wheel: {open, phase, turning, angle, allAngle,
// rotation (0 to 360), underPointer (the row id whose window holds it, or null), rewardID, busy,
// isRewardVideo, lights: {mode, lit}}.
nlohmann::json DumpSpin(GameSession& session);
// {days, isSignIn, lastDay, view}: the claimed days of the cycle, today's claim and the day
// stamp of the latest; view (null until made): {open, next (the day to claim), claimable,
// flying}.
nlohmann::json DumpSignIn(GameSession& session);
// {mergeCount, videoCount, completedToday, list: [{id, type, count, nowCount, complete, received,
// reward, amount}], page}: page (null until made) {open, lines: [quest ids shown], allDone}.
// Null without the quests module.
nlohmann::json DumpQuests(GameSession& session);
// {countdown, onScreen, freeCells, dialog}: the chest's timer and offer; dialog (null until made)
// {open, rewardType}. Null without a GameManager.
nlohmann::json DumpTreasure(GameSession& session);
// {signIn, quests, spin}: whether the main screen's "new" badge of each button is on (null when
// the template lacks it); null without a main screen.
nlohmann::json DumpBadges(GameSession& session);

// {queue (levels whose dialog waits), buyProbability, dialog, buyOffer, mergeOffer}: the level-up
// dialog {open, level, slots: [{type, value}]} and the two upgrade offers {open, bought or merged,
// upgraded (levels), isLevelUp} (the merge offer with pieceThere), each null until made.
nlohmann::json DumpLevelUp(GameSession& session);
// {DoubleSpeed, AutoMerge, DoubleRevenue, DoubleDamage, page}: each boost's seconds left and its
// dialog {open, isBuy} (null until made); page (null until made) the boosts page {open,
// pricingLevel, entries: [{id, gold, diamonds, isCD}]}.
nlohmann::json DumpBoosts(GameSession& session);
// {crystals, rows: [{id, type, level, param, price, last}], shop}: the tech upgrades as their
// stored level makes them; shop (null until made) {open, items (row ids shown), countdown (the
// evolution button's label), evolutionEnabled}. Null without the shop's data.
nlohmann::json DumpTech(GameSession& session);
// {start (the stored start, or null), left (seconds of the cooldown), crystalsNow (what an
// evolution would give now), evolutioning, dialog {open, effect} (null until made)}.
nlohmann::json DumpEvolution(GameSession& session);

// {LevelID, IsBoss, startStage, PauseLevel, MapId, bornNum, deadNum, kills (of the session),
//  cubeNumber, enemies: [{id, hp, score, position}], ratingPrompt} of the road; null without a
//  stage loop.
nlohmann::json DumpStage(GameSession& session);

}  // namespace mergefort
