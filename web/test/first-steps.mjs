// The browser test of the web build: a new player's first steps played by clicking and touching
// the page in a real (headless) Chromium, the page reloaded, the board found as it was left; the
// back key; the page's shape in a window of another shape; a save that the browser could not read
// left untouched. It writes screenshots and the frame figures into OUT_DIR.
//
//   node test/first-steps.mjs URL OUT_DIR       (scripts/web-test serves the page and runs this)
import {chromium} from 'playwright-core';
import assert from 'node:assert/strict';
import {mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node test/first-steps.mjs URL OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, {recursive: true});
const CHROMIUM = process.env.MERGEFORT_CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = {width: 720, height: 1000};  // not the screen's shape: bars at the sides
const START_SECONDS = 60;                     // the loading screen, then the guide's first step
const STEP_SECONDS = 15;
const FIGURE_SECONDS = 5;  // the frames measured for the figures

// Headless Chromium refuses to start its sandbox as root; only then is it turned off.
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
args.push('--autoplay-policy=no-user-gesture-required');

function step(name) {
  console.log(`web test: ${name}`);
}

// Waits until `check(dump)` holds for the game's state dump; fails naming what was awaited.
async function waitForState(page, what, check, seconds = STEP_SECONDS) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await page.evaluate(() => window.mergefort.ready() ? window.mergefort.dump() : null);
    if (last && check(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ` +
                  JSON.stringify(last && {guide: last.guide, views: last.views, log: last.log}));
}

async function pointOf(page, target) {
  return page.evaluate(t => window.mergefort.pointOf(t), target);
}

async function click(page, target) {
  const p = await pointOf(page, target);
  await page.mouse.click(p.x, p.y);
}

async function touch(page, target) {
  const p = await pointOf(page, target);
  await page.touchscreen.tap(p.x, p.y);
}

async function drag(page, from, to) {
  const a = await pointOf(page, from), b = await pointOf(page, to);
  // As a finger moves: a frame or two between the events, so that the game sees each one.
  const steps = 12;
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.waitForTimeout(100);
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(100);
  await page.mouse.up();
}

// The positions of the main screen's cell list that hold a piece, in list order.
function filledCells(state) {
  return (state.board || []).map((cell, n) => cell.piece ? n : -1).filter(n => n >= 0);
}

const onMainScreen = state => (state.views || []).some(v => v.name === 'MainView' && v.active);
const cellsOf = state => state.prefs.Player_Cell_Info_.value;

// The save has reached the browser's storage: the game's autosave (at most a second after a
// change) and then a whole write-back to IndexedDB that began after it.
async function waitForStoredSave(page) {
  await page.waitForTimeout(1500);
  const before = (await page.evaluate(() => window.mergefort.storage())).syncs;
  const deadline = Date.now() + STEP_SECONDS * 1000;
  for (;;) {
    const s = await page.evaluate(() => window.mergefort.storage());
    assert.equal(s.lastError, null, `the save could not be written: ${s.lastError}`);
    if (s.syncs >= before + 2 && !s.pending) return;
    if (Date.now() > deadline) throw new Error('the save never reached the browser storage');
    await page.waitForTimeout(100);
  }
}

async function openGame(context, prepare) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', e => problems.push(`page error: ${e.message}`));
  page.on('console', m => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  if (prepare) await prepare(page);
  await page.goto(url);
  return {page, problems};
}

async function checkShape(page) {
  const box = await page.locator('#screen').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 540 / 960) < 0.01,
            `the screen keeps its 540x960 shape (${box.width}x${box.height})`);
  assert.ok(Math.abs(box.height - VIEWPORT.height) <= 1, 'the screen is as tall as the window');
  assert.ok(Math.abs(box.x - (VIEWPORT.width - box.width) / 2) <= 1, 'the screen is centred');
}

async function firstSteps(page) {
  step('the guide asks for the first quick buy');
  let state = await waitForState(page, 'the guide\'s first step',
                                 s => s.guide?.NowGuideID === 1, START_SECONDS);
  assert.deepEqual(filledCells(state).length, 1, 'a new player starts with one cannon');
  await checkShape(page);

  step('a click on the quick buy buys the second cannon');
  await click(page, 'MainView/GroupBottom/BtnQuickBuy');
  state = await waitForState(page, 'the second cannon', s => filledCells(s).length === 2);
  assert.equal(state.guide.NowGuideID, 2);

  step('a drag merges the two cannons');
  const [a, b] = filledCells(state);
  await drag(page, `cell:${a}`, `cell:${b}`);
  state = await waitForState(page, 'the merge', s => s.profile.TotalUnLockMaxItemLevel === 2);
  assert.equal(filledCells(state).length, 1);

  step('a touch claims the new cannon and starts the runway step');
  await waitForState(page, 'the unlock dialog', s =>
      s.views.some(v => v.name === 'UnLockNewMergeView' && v.active));
  await page.waitForTimeout(800);  // the dialog's opening tween
  await touch(page, 'UnLockNewMergeView/Content/btnClaim');
  state = await waitForState(page, 'the guide\'s runway step', s => s.guide?.NowGuideID === 3);

  step('a drag puts the cannon on the runway');
  await page.waitForTimeout(1000);  // the new cannon's entrance
  const [merged] = filledCells(state);
  await drag(page, `cell:${merged}`, 'cell:0');
  state = await waitForState(page, 'the cannon on the runway',
                             s => s.board[0].piece && s.board[0].piece.fight === true);
  assert.deepEqual(state.guide.played, [1, 2, 3]);
  assert.equal(state.board[0].piece.level, 2);
  assert.ok(state.profile.NowLevelExp > 0, 'the merge earned experience');
  return state;
}

async function checkBackKey(page) {
  step('the back key (Escape) opens the quit question; No closes it');
  await page.keyboard.press('Escape');
  await waitForState(page, 'the quit view', s =>
      s.views.some(v => v.name === 'QuitView' && v.active));
  await page.waitForTimeout(800);
  await click(page, 'QuitView/Content/btnNo');
  await waitForState(page, 'the quit view closed', s =>
      !s.views.some(v => v.name === 'QuitView' && v.active));
}

async function measureFrames(page) {
  await page.evaluate(() => window.mergefort.resetFrames());
  await page.waitForTimeout(FIGURE_SECONDS * 1000);
  return page.evaluate(() => window.mergefort.frameStats());
}

async function main() {
  const browser = await chromium.launch({executablePath: CHROMIUM, headless: true, args});
  try {
    const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true});
    const {page, problems} = await openGame(context);
    const played = await firstSteps(page).catch(async error => {
      await page.screenshot({path: path.join(outDir, 'failed.png')});
      throw error;
    });
    await page.screenshot({path: path.join(outDir, 'first-steps.png')});
    await checkBackKey(page);
    await waitForStoredSave(page);

    step('after a reload the board is as it was left');
    await page.reload();
    const restored = await waitForState(page, 'the board after the reload',
                                        s => onMainScreen(s) && s.board.some(c => c.piece),
                                        START_SECONDS);
    assert.equal(cellsOf(restored), cellsOf(played), 'the stored board comes back');
    assert.equal(restored.board[0].piece.level, 2);
    assert.equal(restored.board[0].piece.fight, true);
    assert.equal(restored.guide.NowGuideID, 0, 'the guide does not start again');
    assert.equal(restored.profile.NowLevelExp, played.profile.NowLevelExp);
    const figures = await measureFrames(page);
    await page.screenshot({path: path.join(outDir, 'restored.png')});
    const errors = (await page.evaluate(() => window.mergefort.dump())).log.errors;
    assert.equal(errors, 0, 'the game logged no errors');
    assert.deepEqual(problems, [], 'the page reported no errors');
    await page.close();

    step('a save the browser cannot read is left as it was');
    const blocked = await openGame(context, p => p.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get: () => ({open: () => { throw new Error('storage blocked by the test'); }}),
      });
    }));
    const fresh = await waitForState(blocked.page, 'a new game without storage',
                                     s => s.guide?.NowGuideID === 1, START_SECONDS);
    assert.equal(filledCells(fresh).length, 1, 'unsaved, it starts as a new game');
    assert.ok(await blocked.page.locator('#note').isVisible(), 'the page says it is not saving');
    await click(blocked.page, 'MainView/GroupBottom/BtnQuickBuy');
    await waitForState(blocked.page, 'the unsaved quick buy', s => filledCells(s).length === 2);
    await blocked.page.waitForTimeout(2500);  // an autosave and a write-back would have happened
    await blocked.page.close();
    const again = await openGame(context);
    const kept = await waitForState(again.page, 'the game with its storage again',
                                    s => onMainScreen(s) && s.board.some(c => c.piece),
                                    START_SECONDS);
    assert.equal(cellsOf(kept), cellsOf(played), 'the stored board is untouched');
    await again.page.close();

    writeFileSync(path.join(outDir, 'frames.json'), JSON.stringify(figures, null, 2));
    const show = f => `mean ${f.mean.toFixed(2)} ms, p50 ${f.p50.toFixed(1)}, ` +
                      `p95 ${f.p95.toFixed(1)}, max ${f.max.toFixed(1)}`;
    console.log(`web test: frame cost over ${figures.frames} frames: step ${show(figures.stepMs)}; ` +
                `draw ${show(figures.drawMs)}; total ${show(figures.totalMs)}`);
    console.log('web test: passed');
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error(`web test: FAILED: ${error.stack || error}`);
  process.exit(1);
});
