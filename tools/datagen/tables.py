"""The balance tables: the CSV sources in data/tables, written from a few curves. The curves and
the pace they aim at are described in data/tables/README.md."""

import csv
import io
import math

from .constants import (BLOCK_WALK, BOSS_WALK, CANNON_LEVELS, MERGE_CELLS, ROAD_LANES,
                        RUNWAY_CELLS)

PLAYER_LEVELS = 60
STAGES = 200  # the last boss's stage; the table runs two rows past it (stage_rows)
TECH_LEVELS = 20

INT32_MAX = 2**31 - 1
# The highest tech percentages the tables give, used to check that no 32-bit value overflows.
MAX_DAMAGE_TECH = 1.95
MAX_BONUS_TECH = 1.95
MAX_BOOM_DAMAGE_TECH = 3.40

# ---------------------------------------------------------------------------------------------
# Cannons
# ---------------------------------------------------------------------------------------------

NAMES = [
    "Pop Gun", "Musket", "Swivel Gun", "Blunderbuss", "Falconet", "Minion", "Saker", "Culverin",
    "Demi-Cannon", "Carronade", "Mortar", "Bombard", "Howitzer", "Long Tom", "Basilisk",
    "Great Bombard", "Dragon", "Thunderer", "Storm Caller", "Iron Duke", "Siege Breaker",
    "Fire Drake", "Gale", "Tempest", "Vulcan", "Titan", "Colossus", "Leviathan", "Behemoth",
    "Juggernaut", "Meteor", "Comet", "Nova", "Pulsar", "Quasar", "Nebula", "Eclipse", "Zenith",
    "Apex", "Omega",
]
assert len(NAMES) == CANNON_LEVELS


def fire_interval(n):
    """Seconds between shots: 1.0 s at level 1 down to 0.6 s at level 40."""
    return round(1.0 - 0.4 * (n - 1) / (CANNON_LEVELS - 1), 2)


def dps_step(n):
    """Damage per second of level n+1 over level n: 2.0 at the bottom easing to 1.25 at the top."""
    t = (n - 1) / (CANNON_LEVELS - 2)
    return math.exp(math.log(2.0) * (1 - t) + math.log(1.25) * t)


def cannon_dps():
    dps = [2.0]  # level 1: 2 damage a second
    for n in range(1, CANNON_LEVELS):
        dps.append(dps[-1] * dps_step(n))
    return dps  # index n-1


DPS = cannon_dps()


def attack(n):
    return max(2, round(DPS[n - 1] * fire_interval(n)))


def real_dps(n):
    return attack(n) / fire_interval(n)


# ---------------------------------------------------------------------------------------------
# Stages
# ---------------------------------------------------------------------------------------------

def through_points(points, x):
    """The value at x (a stage, a player level) of the line through (x, value) points, flat past
    the last point."""
    for (a, low), (b, high) in zip(points, points[1:]):
        if x <= b:
            return low + (high - low) * (x - a) / (b - a)
    return points[-1][1]


# Stage s is built for a runway of cannons of level target_level(s): stage 200 for level 30,
# so the last cannon levels are the strength to sweep the last stages. The line bends with the
# stage bands (see ENEMY_POINTS): it climbs slowly over the short stages 30-60, which a player
# without boosts passes with cannons of level 7 and 8, and faster over stages 60-80, whose gold
# carries the climb from cannon level 10 to 12.
TARGET_LEVEL_POINTS = [(1, 1), (30, 5.2), (60, 8.0), (80, 12.0), (100, 14.4), (STAGES, 30)]


def target_level(s):
    return through_points(TARGET_LEVEL_POINTS, s)


def level_dps(x):
    """Damage per second of a (fractional) cannon level, interpolated geometrically."""
    lo = min(int(x), CANNON_LEVELS - 1)
    f = x - lo
    return real_dps(lo) ** (1 - f) * real_dps(lo + 1) ** f


def runway_size(s):
    """Cannons the player is expected to have on the runway: one at stage 1, five from stage 9."""
    return min(RUNWAY_CELLS, 1 + (s - 1) // 2)


def life_revenue(s):
    """Gold per hit point: 1, rising by one every 20 stages. Hit points shrink by the same
    factor, so a stage pays the gold of its target runway while its blocks get softer: each step
    eases the stages for a player behind the target and keeps the 32-bit score's headroom."""
    return 1 + (s - 1) // 20


# A stage's length sets the pace of the game. The boosts a player keeps running (double damage and
# speed) make the runway kill most blocks as they come, so the gold a stage pays each second is
# the hit points it brings, and how fast the stages go by decides how fast the gold grows. A row
# every 3.8 s on every stage and up to 60 enemies, growing evenly, had such a player pass stage 30
# on time but stage 60 a quarter of an hour late. The enemies per stage are therefore shaped by
# stage band: short stages from stage 30 to 60, long ones from 60 on, with a few stages of ramp
# between bands. Many rows of moderate blocks rather than few big ones keep the stages fair for a
# player without boosts.
ROW_DELAY = 3.8


def row_delay(s):
    return ROW_DELAY


def row_mini(s):
    return 1 if s < 30 else 2


# (stage, enemies) the count runs through, linearly between points and flat past the last.
ENEMY_POINTS = [(1, 24), (29, 38), (31, 22), (58, 22), (62, 68)]


def enemy_count(s):
    return round(through_points(ENEMY_POINTS, s))


# Seconds a walk down the road (BLOCK_WALK, BOSS_WALK) takes at stage 1; the pace quickens by 60 % (a boss: 50 %) up to
# the last boss.
BLOCK_WALK_SECONDS = 10.32
BOSS_WALK_SECONDS = 20.83


def move_speed(s, boss):
    share = (s - 1) / (STAGES - 1)
    if boss:
        return round(BOSS_WALK * (1 + 0.5 * share) / BOSS_WALK_SECONDS, 2)
    return round(BLOCK_WALK * (1 + 0.6 * share) / BLOCK_WALK_SECONDS, 2)


def average_row(s):
    # a row holds rowMiniNum .. lanes - 1 enemies
    return (row_mini(s) + ROAD_LANES - 1) / 2


def runway_dps(s):
    return runway_size(s) * level_dps(target_level(s))


def base_life(s):
    """Hit points such that the expected runway kills the rows at 70 % of its damage."""
    hp_rate = 0.7 * runway_dps(s)  # hit points arriving per second the runway can take
    per_enemy = hp_rate * row_delay(s) / average_row(s)
    return max(6, round(per_enemy / life_revenue(s)))


# A boss takes this long for the expected runway; it walks the road in 21 s to 14 s. At 12 s a
# player without boosts waited a quarter of an hour at the boss of stage 50 for its next cannon.
BOSS_SECONDS = 9


def boss_life(s):
    return max(60, round(BOSS_SECONDS * runway_dps(s) / life_revenue(s)))


def stage_row(s):
    boss = s % 10 == 0 and s <= STAGES
    return {
        "id": s,
        "type": 1 if boss else 0,
        "cubeBaseLife": boss_life(s) if boss else base_life(s),
        "lifeRevenue": life_revenue(s),
        "cubeNumber": 1 if boss else enemy_count(s),
        "rowMiniNum": row_mini(s),
        "rowDelayTime": row_delay(s),
        "cubeMoveSpeed": move_speed(s, boss),
    }


def stage_rows():
    """Every stage up to the last boss, then row 201, the ordinary stage that every stage after
    the last boss plays. The game plays a stage at or past the table's row count on the row
    before the last; the last row, a copy of row 201 that is never played, makes that row 201."""
    rows = [stage_row(s) for s in range(1, STAGES + 2)]
    rows.append(dict(rows[-1], id=STAGES + 2))
    return rows


# ---------------------------------------------------------------------------------------------
# Gold per second and prices
# ---------------------------------------------------------------------------------------------

def gold_second(n):
    """What one cannon of level n earns on the runway at its stage: its damage is worth one
    gold a hit point (hit points x gold per hit point), of which 60 % lands on living blocks."""
    return 0.6 * real_dps(n)


# The quick buy takes the cheapest gold per second, mostly the lower levels, so the first
# paybacks carry through every later price: at 202 s for level 2 and 273 s for level 3 an active
# player reached cannon level 7 at 20 minutes and level 12 at 50 on the stages below. Level 2 is
# all that gold buys while cannon level 6 is the highest, so its own payback sets the climb to
# level 7 without moving the others.
PAYBACK_LEVEL_2 = 600
PAYBACK_LEVEL_3 = 540
PAYBACK_GROWTH = 1.35  # per level up to PAYBACK_KNEE, then PAYBACK_LATE_GROWTH
PAYBACK_KNEE = 16
PAYBACK_LATE_GROWTH = 1.12
NEW_PLAYER_PRICE = 95  # the first cannon: a new player's 100 gold buys one at once


def payback_seconds(n):
    """Seconds of its own gold per second a cannon of level 2 or more costs at its first
    purchase (level 1 costs NEW_PLAYER_PRICE)."""
    if n == 2:
        return PAYBACK_LEVEL_2
    early = min(n, PAYBACK_KNEE) - 3
    late = max(0, n - PAYBACK_KNEE)
    return PAYBACK_LEVEL_3 * PAYBACK_GROWTH**early * PAYBACK_LATE_GROWTH**late


def nice(x):
    """Two to three significant figures, so prices and rewards read well."""
    if x < 100:
        return round(x, 1) if x < 10 else round(x)
    digits = 10 ** (int(math.log10(x)) - 2)
    return round(x / digits) * digits


def number_text(x):
    return str(int(x)) if float(x).is_integer() else repr(float(x))


def first_price(n):
    return NEW_PLAYER_PRICE if n == 1 else nice(gold_second(n) * payback_seconds(n))


def merge_exp(n):
    return 1 if n == 1 else nice(1.6 ** (n - 2) * 2)


def crystal_value(n):
    return 0 if n < 6 else int(1.35 ** (n - 5))


def gold_unlock(n):
    """The highest level gold buys while n is the highest: n - 3, and n - 4 below level 8. The free
    video cannon (n - 2 every three minutes) carries a player from level 5 to 7 in minutes when
    the shop sells n - 3 too."""
    return max(1, n - (4 if n < 8 else 3))


def merge_item_rows():
    rows = []
    for n in range(1, CANNON_LEVELS + 1):
        gift_max = max(1, n - 3)
        gift_min = max(1, gift_max - 3)
        egg_max = max(1, n - 1)
        egg_min = max(1, egg_max - 3)
        rows.append({
            "id": n,
            "level": n,
            "name": NAMES[n - 1],
            "attack": attack(n),
            "attackFrequency": fire_interval(n),
            "attackSpeed": 900 + 10 * n,
            "clickRevenue": max(1, round(gold_second(n) * 0.5)),
            "giftRound": f"{gift_min};{gift_max}",
            "treasureRound": f"{egg_min};{egg_max}",
            "mergetExp": number_text(merge_exp(n)),
            "unlockLevelByGold": gold_unlock(n),
            "unlockLevelByDiamond": max(1, n - 1),
            "videoGetLevel": max(1, n - 2),
            "cellIconName": f"icon_cannon_{n}",
            "shopIconName": f"icon_cannon_{n}_shop",
            "grayIconName": f"icon_cannon_{n}_gray",
            "modelPrefabName": f"Cannon{n}",
            "displayModelName": f"DisplayCannon{n}",
            "deleteItemValue": number_text(nice(first_price(n) * 0.25)),
            "goldSecond": number_text(nice(gold_second(n))),
            "crystalValue": crystal_value(n),
            "descControl": "",
            "shareDiamond": min(50, 5 + 2 * (n // 3)),
        })
    return rows


def shop_item_rows():
    return [{
        "id": n,
        "itemID": n,
        "firstPrice": number_text(first_price(n)),
        "diamondBuy": round(3 + 1.5 * n),
    } for n in range(1, CANNON_LEVELS + 1)]


# ---------------------------------------------------------------------------------------------
# Player levels
# ---------------------------------------------------------------------------------------------

# Player levels at which a merge cell opens: 6 cells at level 1, the board's 12 from level 34.
CELL_LEVELS = [1, 3, 6, 10, 16, 24, 34]
assert len(CELL_LEVELS) == MERGE_CELLS - 6 + 1


def cell_count(level):
    return 5 + sum(1 for at in CELL_LEVELS if level >= at)


def level_exp(level):
    """Experience needed within a player level."""
    return nice(15 * 1.33 ** (level - 1))


def cannon_at_player_level(level):
    return 1 + (level - 1) * 0.6


# Seconds of gold a level-up pays, by player level: generous at first, when the shop sells only
# the first cannon and a level-up's gold is a handful of them.
REWARD_SECONDS_POINTS = [(1, 300), (4, 90)]


def player_rows():
    rows, total = [], 0
    for level in range(1, PLAYER_LEVELS + 1):
        total += level_exp(level)
        cannon = cannon_at_player_level(level)
        lo = int(cannon)
        seconds = through_points(REWARD_SECONDS_POINTS, level)
        step = gold_second(min(lo + 1, CANNON_LEVELS)) / gold_second(lo)
        gold = seconds * gold_second(lo) * step ** (cannon - lo)
        opens_cell = level > 1 and level in CELL_LEVELS
        rows.append({
            "leveL": level,
            "exp": number_text(total),
            "runwayCount": cell_count(level),
            "cellCount": cell_count(level),
            "rewardGold": number_text(nice(gold)),
            "rewardDiamond": 10 if opens_cell else 5,
        })
    return rows


# ---------------------------------------------------------------------------------------------
# Tech, gifts and the daily tables
# ---------------------------------------------------------------------------------------------

def tech_rows():
    def levels(first, step):
        return "|".join(number_text(first + step * k) for k in range(TECH_LEVELS))
    prices = "|".join(str(round(5 * 1.45 ** k)) for k in range(TECH_LEVELS))
    return [
        {"id": 1, "desc": "Cannon damage", "iconName": "icon_tech_damage", "price": prices,
         "parameter": levels(100, 5)},
        {"id": 2, "desc": "Cannon prices", "iconName": "icon_tech_price", "price": prices,
         "parameter": levels(100, -2)},
        {"id": 3, "desc": "Gold per block", "iconName": "icon_tech_bonus", "price": prices,
         "parameter": levels(100, 5)},
        {"id": 4, "desc": "Critical hit chance", "iconName": "icon_tech_crit_rate",
         "price": prices, "parameter": levels(5, 1)},
        {"id": 5, "desc": "Critical hit damage", "iconName": "icon_tech_crit_damage",
         "price": prices, "parameter": levels(150, 10)},
        {"id": 6, "desc": "Tap gold", "iconName": "icon_tech_tap", "price": prices,
         "parameter": levels(100, 10)},
    ]


def down_gift_rows():
    # Position 1 is the range's lowest level: low levels come most often.
    return [{"id": k, "itemID": k, "ItemLevel": k, "weight": w}
            for k, w in enumerate([40, 30, 20, 10], start=1)]


def golden_egg_rows():
    # Golden eggs lean towards the top of their range.
    return [{"id": k, "itemID": k, "ItemLevel": k, "weight": w}
            for k, w in enumerate([10, 20, 30, 40], start=1)]


def treasure_rows():
    rows = []
    for free in range(0, MERGE_CELLS + 1):
        # A full board makes cannon boxes useless; many free cells make them welcome.
        box = 0 if free == 0 else min(60, 10 + 5 * free)
        rows.append({"id": free + 1, "cellCount": free, "boxWeight": box,
                     "diamondWeight": 30, "buffWeight": 40 if free == 0 else 30})
    return rows


def turntable_rows():
    sectors = [
        ("5 min speed x2", "icon_spin_speed", 20, 20),
        ("5 min auto merge", "icon_spin_automerge", 20, 20),
        ("5 min revenue x2", "icon_spin_revenue", 20, 20),
        ("20 diamonds", "icon_spin_diamond", 10, 10),
        ("4 golden eggs", "icon_spin_egg", 15, 15),
        ("5 min damage x2", "icon_spin_damage", 15, 15),
    ]
    return [{"id": i, "name": name, "icon": icon, "DiamondProbability": d,
             "VideoProbability": v, "note": ""}
            for i, (name, icon, d, v) in enumerate(sectors, start=1)]


def sign_in_rows():
    days = [
        (1, 5, 10, "5 minutes of gold"),
        (2, 10, 20, "10 diamonds"),
        (3, 300, 600, "5 minutes of double damage"),
        (1, 10, 20, "10 minutes of gold"),
        (4, 2, 4, "2 golden eggs"),
        (5, 600, 1200, "10 minutes of double revenue"),
        (2, 30, 60, "30 diamonds"),
    ]
    return [{"id": day, "type": t, "reward": r, "multiple_reward": m, "desc": d}
            for day, (t, r, m, d) in enumerate(days, start=1)]


def quest_rows():
    # A merge counts twice towards merge quests while they are unlocked, so targets are even.
    quests = [
        ("Merge cannons %d times", 1, 20, "1;500"),
        ("Merge cannons %d times", 1, 60, "2;10"),
        ("Merge cannons %d times", 1, 150, "2;20"),
        ("Watch %d videos", 2, 1, "2;5"),
        ("Watch %d videos", 2, 3, "2;15"),
        ("Watch %d videos", 2, 5, "1;5000"),
    ]
    return [{"id": i, "des": d, "type": t, "count": c, "reward": r, "note": ""}
            for i, (d, t, c, r) in enumerate(quests, start=1)]


def buy_level_up_rows():
    rows = []
    for i, diff in enumerate(range(0, 13), start=1):
        rows.append({"id": i, "LevelDifference": diff,
                     "AddProbability": 2 if diff <= 2 else (4 if diff <= 5 else 6),
                     "Diamond": 10})
    return rows


def boosts_shop_rows():
    return [
        {"id": 1, "name": "Gold for 4 hours", "diamond": 20,
         "des": "4 hours of your best cannon's gold", "multiple": "14400s"},
        {"id": 2, "name": "Gold for 1 day", "diamond": 100,
         "des": "1 day of your best cannon's gold", "multiple": "86400s"},
        {"id": 3, "name": "Gold for 2 days", "diamond": 180,
         "des": "2 days of your best cannon's gold", "multiple": "172800s"},
    ]


def shop_config_rows():
    packs = [(1, "Gold pack", 30, 10), (2, "Gold chest", 120, 35), (3, "Gold vault", 480, 120)]
    return [{"id": i, "name": name, "desc": f"{minutes} minutes of gold", "type": 1,
             "rewardId": str(minutes), "icon": f"icon_gold_pack_{i}", "parameter": price}
            for i, name, minutes, price in packs]


def conf_rows():
    return [
        {"key": "PrivacyUrl", "value": "https://example.com/mergefort/privacy",
         "desc": "privacy page opened from the options"},
        {"key": "ServiceUrl", "value": "https://example.com/mergefort/terms",
         "desc": "terms of service opened from the options"},
        {"key": "BalanceVersion", "value": "2", "desc": "version of these tables"},
    ]


def item_award_rows():
    kinds = [(1, "gold", "Gold", "ui_common_gold"), (2, "diamonds", "Diamonds", "ui_common_diamond"),
             (3, "crystals", "Crystals", "ui_common_crystal"), (4, "cannon", "Cannon", "ui_icon_tray")]
    return [{"ID": i, "describe": d, "type": i, "name": n, "nameIndex": i, "icon": icon}
            for i, d, n, icon in kinds]


def item_type_rows():
    return [{"ID": 1, "describe": "diamonds", "AwardType": 2, "descIndex": 1}]


TABLES = {
    "MergeItem_Item": merge_item_rows,
    "Player_Item": player_rows,
    "Stage_Item": stage_rows,
    "Conf_Item": conf_rows,
    "Shop_Item": shop_item_rows,
    "Shop_Tech": tech_rows,
    "Shop_Config": shop_config_rows,
    "Item_Award": item_award_rows,
    "Item_Type": item_type_rows,
    "BoostsShop_Item": boosts_shop_rows,
    "BuyUpLevelConfig_Item": buy_level_up_rows,
    "DownGiftConfig_Item": down_gift_rows,
    "WeaponSupplyProbabilityDistribution_Item": golden_egg_rows,
    "TreasureGiftConfig_Item": treasure_rows,
    "TurntableConfig_Item": turntable_rows,
    "SignIn_Item": sign_in_rows,
    "Quests_Item": quest_rows,
}


# ---------------------------------------------------------------------------------------------
# Checks: values the game keeps in 32-bit integers must never overflow
# ---------------------------------------------------------------------------------------------

def check_limits():
    for n in range(1, CANNON_LEVELS + 1):
        # damage tech, double damage, then a boom hit
        assert attack(n) * MAX_DAMAGE_TECH * 2 * MAX_BOOM_DAMAGE_TECH < INT32_MAX, n
        assert max(1, round(gold_second(n) * 0.5)) * 3 < INT32_MAX, n
        if n > 1:
            assert gold_second(n) > gold_second(n - 1) and first_price(n) > first_price(n - 1), n
    for row in stage_rows():
        hp = row["cubeBaseLife"] * (1 if row["type"] else 4 / 3)
        # hp x lifeRevenue is a 32-bit product; the kill tech and double revenue scale the score
        assert hp * row["lifeRevenue"] * MAX_BONUS_TECH * 2 < INT32_MAX, row


def csv_text(rows):
    text = io.StringIO()
    writer = csv.DictWriter(text, fieldnames=list(rows[0].keys()), lineterminator="\n")
    writer.writeheader()
    for row in rows:
        writer.writerow({k: number_text(v) if isinstance(v, float) else v for k, v in row.items()})
    return text.getvalue()


def write(out):
    """Checks the limits first, so that a curve that could overflow writes nothing."""
    check_limits()
    for name, make in TABLES.items():
        out.text(f"tables/{name}.csv", csv_text(make()))
