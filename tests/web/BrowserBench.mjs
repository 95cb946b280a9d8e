// The browser benchmarks of make bench-web: what a player downloads, how
// long until the consent screen shows, and the main-thread time of a frame
// (performance.now around each frame, reported by the page's main loop).
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const kLoadRuns = 5;          // page loads, each in a fresh profile
const kFrameSamples = 600;    // frames measured per scene (10 s at 60 fps)
const kWarmupFrames = 60;     // frames skipped first (scene load, first draws)
const kStillSettleMs = 2000;  // ms on a still screen before counting (the loop idles after 0.5 s)
const kStillSeconds = 5;      // seconds a still screen is counted

function download(site) {
  let raw = 0, gzipped = 0;
  const rows = [];
  for (const name of fs.readdirSync(site)) {
    const file = path.join(site, name);
    if (name.startsWith(".") || !fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    rows.push(`  ${name.padEnd(16)} ${(bytes.length / 1e6).toFixed(2)} MB, gzipped ${(packed / 1e6).toFixed(2)} MB`);
    raw += bytes.length;
    gzipped += packed;
  }
  return { raw, gzipped, rows };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// Milliseconds from the start of navigation to the log line of the consent scene.
async function timeToConsent(base, openBrowser, openPage) {
  const times = [];
  for (let run = 0; run < kLoadRuns; ++run) {
    const { context, profile } = await openBrowser();
    const page = await openPage(context);
    await page.addInitScript(() => {
      const error = console.error.bind(console);
      console.error = (text, ...rest) => {
        if (String(text).includes("Scene loaded: Consent") && !window.consentAt) window.consentAt = performance.now();
        error(text, ...rest);
      };
    });
    await page.goto(base + "/?verbose");
    await page.waitForFunction(() => window.consentAt, null, { timeout: 20000 });
    times.push(await page.evaluate(() => window.consentAt));
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return times;
}

async function frameTimes(base, openBrowser, openPage, address, holdRight) {
  const { context, profile } = await openBrowser();
  const page = await openPage(context);
  await page.goto(base + address);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, null, { timeout: 20000 });
  await page.evaluate(() => {
    window.frameMs = [];
    Module.onFrameTime = (ms) => window.frameMs.push(ms);
  });
  if (holdRight) await page.keyboard.down("ArrowRight");
  await page.waitForFunction((n) => window.frameMs.length >= n, kWarmupFrames + kFrameSamples, { timeout: 120000 });
  const all = await page.evaluate(() => window.frameMs);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return all.slice(kWarmupFrames, kWarmupFrames + kFrameSamples);
}

// A still screen: how often the main loop did a frame's work (a tick that
// ran frames) each second once the picture stopped changing, and the median
// main-thread time of those ticks.
async function stillTicks(base, openBrowser, openPage, address) {
  const { context, profile } = await openBrowser();
  const page = await openPage(context);
  await page.goto(base + address);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, null, { timeout: 20000 });
  await page.waitForTimeout(kStillSettleMs);
  await page.evaluate(() => {
    window.frameMs = [];
    Module.onFrameTime = (ms) => window.frameMs.push(ms);
  });
  await page.waitForTimeout(kStillSeconds * 1000);
  const ms = await page.evaluate(() => window.frameMs);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return ms;
}

export async function bench({ site, base, openBrowser, openPage }) {
  const size = download(site);
  console.log(`download: ${(size.raw / 1e6).toFixed(2)} MB, gzipped ${(size.gzipped / 1e6).toFixed(2)} MB ` +
              `(targets 6 MB and 2.5 MB)`);
  for (const row of size.rows) console.log(row);
  const loads = await timeToConsent(base, openBrowser, openPage);
  console.log(`navigation to the consent screen: median ${median(loads).toFixed(0)} ms of ${kLoadRuns} loads ` +
              `(${loads.map((t) => t.toFixed(0)).join(", ")}; target 1500 ms)`);
  const scenes = [
    ["the course, running right", "/?ads=never&scene=GameScene&seed=1", true],
    ["Level5, its solution replayed", "/?ads=never&scene=Level5&seed=1&input=/assets/solutions/Level5.txt", false],
  ];
  const still = await stillTicks(base, openBrowser, openPage, "/?ads=never&scene=MainMenu&seed=1");
  console.log(`a still screen, the main menu: ${(still.length / kStillSeconds).toFixed(1)} ticks a second ran ` +
              `the game's frames (60 at every animation frame), median ${median(still).toFixed(2)} ms each`);
  for (const [name, address, holdRight] of scenes) {
    const ms = await frameTimes(base, openBrowser, openPage, address, holdRight);
    console.log(`frame, ${name}: median ${median(ms).toFixed(2)} ms, 95th percentile ` +
                `${percentile(ms, 0.95).toFixed(2)} ms, worst ${Math.max(...ms).toFixed(2)} ms over ${ms.length} frames ` +
                `(target 4 ms)`);
  }
}
