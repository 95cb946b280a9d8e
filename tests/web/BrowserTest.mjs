// The web build in headless Chromium: the page is served from its folder as
// a static host would, and each check reads the game's log on the console,
// its screenshots, or the scene dump the page exports.
// Usage: node BrowserTest.mjs SITE NATIVE_GAME SOURCE_DIR OUT_DIR [bench]
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const [site, nativeGame, sourceDir, outDir, mode] = process.argv.slice(2);
const { chromium } = createRequire(path.join(outDir, "node") + "/")("playwright-core");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const timeoutMs = 20000; // for any one thing the page should do within a second or two

const contentTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                       ".data": "application/octet-stream" };
function serve(folder) {
  const server = http.createServer((req, res) => {
    let file = decodeURIComponent(new URL(req.url, "http://page").pathname);
    if (file === "/") file = "/index.html";
    const full = path.join(folder, path.normalize(file));
    if (!full.startsWith(folder) || file.includes("/.")) return res.writeHead(404).end();
    fs.readFile(full, (error, body) => {
      if (error) return res.writeHead(404).end();
      res.writeHead(200, { "Content-Type": contentTypes[path.extname(full)] || "application/octet-stream" });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function openBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "snarewood-chromium-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args, viewport: { width: 960, height: 540 }, hasTouch: true,
  });
  return { context, profile };
}

// A page whose console lines (the game's log) are kept in order.
async function openPage(context) {
  const page = context.pages()[0] || (await context.newPage());
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("page error: " + e.message));
  return page;
}

async function waitForLine(page, text, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const at = page.lines.findIndex((l, i) => i >= from && l.includes(text));
    if (at >= 0) return at;
    if (Date.now() > end) throw new Error(`no log line "${text}" within ${timeoutMs} ms; last lines:\n  ` +
                                          page.lines.slice(-8).join("\n  "));
    await page.waitForTimeout(20);
  }
}

const dumpOf = async (page) => JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._snarewood_dump())));
async function player(page) {
  const dump = await dumpOf(page);
  const p = dump && dump.objects.find((o) => o.name === "Player");
  if (!p) throw new Error(`no Player in the scene dump of ${dump && dump.scene}`);
  return { x: p.position[0], y: p.position[1] };
}

// Distinct colours of a PNG screenshot (8-bit RGBA or RGB, no interlace), so
// a blank or flat canvas is told from a drawn screen.
function colours(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), type = png[25];
  const channels = type === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), kind = png.toString("ascii", at + 4, at + 8);
    if (kind === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels, seen = new Set();
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < stride; x += channels) seen.add(line.readUIntBE(x, 3));
    previous = line;
  }
  return seen.size;
}

async function screenshot(page, name) {
  const file = path.join(outDir, "shots", name + ".png");
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const png = await page.screenshot({ path: file });
  const count = colours(png);
  if (count < 8) throw new Error(`${file} shows ${count} colours: nothing drawn`);
  return png;
}

// Fingers on the canvas at fractions of the page (the HUD's buttons), held
// for `ms`, all at once.
async function touch(page, points, ms) {
  const cdp = await page.context().newCDPSession(page);
  const size = page.viewportSize();
  const touchPoints = points.map(([fx, fy], id) => ({ x: fx * size.width, y: fy * size.height, id }));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
  await page.waitForTimeout(ms);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

function nativeDump(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "snarewood-native-"));
  const dump = path.join(dir, "dump.json");
  execFileSync(nativeGame, [...args, "--headless", "--data-dir", path.join(dir, "data"), "--dump", dump],
               { cwd: sourceDir, stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, SDL_VIDEODRIVER: "dummy",
                 SDL_AUDIODRIVER: "dummy" } });
  return fs.readFileSync(dump, "utf8");
}

// Command-line options as the page's address options: --seed 7 --mute is ?seed=7&mute.
function addressOf(args) {
  const parts = [];
  for (let i = 0; i < args.length; ++i) {
    const key = args[i].slice(2);
    const value = i + 1 < args.length && !args[i + 1].startsWith("--") ? args[++i] : null;
    parts.push(value === null ? key : `${key}=${encodeURIComponent(value)}`);
  }
  return "/?" + parts.join("&");
}

async function browserDump(page, base, args) {
  await page.goto(base + addressOf([...args, "--headless", "--data-dir", "/replay", "--dump", "/dump.json"]));
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.FS && Module.FS.analyzePath("/dump.json").exists,
                             null, { timeout: 120000 });
  return page.evaluate(() => Module.FS.readFile("/dump.json", { encoding: "utf8" }));
}

// The centres of the HUD's on-screen buttons (40 x 40 of the 480 x 270
// picture, 2 pixels off its bottom corners) as fractions of the page.
const kRunRight = [64 / 480, 248 / 270];
const kJump = [458 / 480, 248 / 270];

async function checks(base) {
  const results = [];
  const check = async (name, body) => {
    try {
      await body();
      results.push(["ok", name]);
    } catch (e) {
      results.push(["FAILED", name + "\n      " + String(e.message).replace(/\n/g, "\n      ")]);
    }
  };
  const { context, profile } = await openBrowser();
  const page = await openPage(context);
  try {
    await check("the consent screen appears", async () => {
      // No house ad between the consent and the menu (their fill waits are random),
      // a course that opens with a segment passed by walking on, and the whole log.
      await page.goto(base + "/?ads=never&course=Trap_22&verbose");
      await waitForLine(page, "Scene loaded: Consent");
      await page.waitForTimeout(300);
      await screenshot(page, "consent");
    });
    await check("Enter accepts, the sound runs from that first key, and the main menu appears", async () => {
      // (Headless Chromium lets sound start without a gesture, so only the start is checked.)
      const from = page.lines.length;
      await page.keyboard.press("Enter");
      await waitForLine(page, "Scene loaded: MainMenu", from);
      await page.waitForTimeout(300);
      await screenshot(page, "menu");
      const after = await page.evaluate(() => Module.SDL2.audioContext.state);
      if (after !== "running") throw new Error(`sound is ${after} after the first key`);
    });
    await check("slot 1 starts the course", async () => {
      const from = page.lines.length;
      await page.keyboard.press("Enter");
      await waitForLine(page, "Scene loaded: GameScene", from);
      await page.waitForTimeout(1000);
      await screenshot(page, "course");
    });
    await check("held Right moves the player", async () => {
      const start = await player(page);
      await page.keyboard.down("ArrowRight");
      await page.waitForTimeout(800);
      await page.keyboard.up("ArrowRight");
      const end = await player(page);
      if (!(end.x > start.x + 1)) throw new Error(`the player went from x ${start.x} to ${end.x}`);
    });
    await check("a touch on the jump button jumps, with the run button held by another finger", async () => {
      const start = await player(page);
      let top = start.y;
      const watch = setInterval(async () => { try { top = Math.max(top, (await player(page)).y); } catch {} }, 30);
      await touch(page, [kJump, kRunRight], 400);
      await page.waitForTimeout(300);
      clearInterval(watch);
      const end = await player(page);
      if (!(top > start.y + 0.5)) throw new Error(`the player rose from y ${start.y} to at most ${top}`);
      if (!(end.x > start.x + 0.3)) throw new Error(`the player ran from x ${start.x} only to ${end.x}`);
      await screenshot(page, "touched");
    });
    await check("a reload keeps slot 1 in use", async () => {
      // The first segment passed is a best score, and the game saves it.
      let from = page.lines.length;
      await page.keyboard.down("ArrowRight");
      await waitForLine(page, "Saving data to persistent store.", from);
      await page.keyboard.up("ArrowRight");
      await page.waitForTimeout(500); // the copy to IndexedDB
      from = page.lines.length;
      await page.reload();
      await waitForLine(page, "Scene loaded:", from);
      const slot = page.lines.slice(from).find((l) => l.startsWith("1: Slot: In use:"));
      if (!slot || !slot.includes("In use: Yes")) throw new Error(`after the reload the log says "${slot}"`);
    });
    await check("an input script gives the same dump as the native build", async () => {
      const args = ["--scene", "Level1", "--seed", "7", "--input", "assets/solutions/Level1.txt", "--frames", "900"];
      const native = nativeDump(args);
      const web = await browserDump(page, base, args.map((a) => (a.startsWith("assets/") ? "/" + a : a)));
      if (web !== native) {
        fs.writeFileSync(path.join(outDir, "dump-native.json"), native);
        fs.writeFileSync(path.join(outDir, "dump-web.json"), web);
        throw new Error(`the dumps differ: see ${outDir}/dump-native.json and dump-web.json`);
      }
    });
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return results;
}

const server = await serve(path.resolve(site));
const base = `http://127.0.0.1:${server.address().port}`;
let failed = false;
try {
  if (mode === "bench") {
    const { bench } = await import("./BrowserBench.mjs");
    await bench({ site: path.resolve(site), base, openBrowser, openPage, waitForLine });
  } else {
    for (const [status, name] of await checks(base)) {
      console.log(`${status}  ${name}`);
      if (status !== "ok") failed = true;
    }
  }
} finally {
  server.close();
}
process.exit(failed ? 1 : 0);
