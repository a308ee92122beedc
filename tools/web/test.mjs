// `make web-test`: plays the web build in the machine's headless Chromium as a person on a phone
// would. Serves build/web/ on 127.0.0.1, waits for the menu, taps through to Classic Easy level 1,
// plays it by touch for a few seconds, reloads the page and checks that the saved progress came back
// from the browser's database. Prints the start-up time and the frames per second in play.
//
//   node tools/web/test.mjs [SHOT_DIR]      (SHOT_DIR: keep a screenshot of every step there)
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../../build/web');
const shots = process.argv[2];
const prefsFile = '/libsdl/Quarrion/PixelBricks/prefs.sqlite';
const width = 405;
const height = 720;
let failures = 0;

function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures++;
}

// The build is served by the same server as `make web-serve`, compressed copies included.
function serve() {
    const server = spawn('/usr/bin/python3', [path.join(here, 'serve.py'), root, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((resolve, reject) => {
        server.stdout.once('data', (line) => {
            const address = /http:\/\/[^ ]+\//.exec(line.toString());
            if (address) resolve({ server, base: address[0] });
            else reject(new Error(`the server said: ${line}`));
        });
        server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    });
}

// The game's log reaches the page's console; steps wait for its lines.
class Console {
    constructor(page) {
        this.lines = [];
        this.waiters = [];
        page.on('console', (message) => {
            this.lines.push(message.text());
            this.waiters = this.waiters.filter((waiter) => !waiter(message.text()));
        });
        page.on('pageerror', (error) => {
            console.log(`page error: ${error.message}`);
            failures++;
        });
    }
    // Resolves at the next line holding `text`; call it before the action that should cause it.
    waitFor(text, seconds = 30) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`no "${text}" in the log after ${seconds} s`)), seconds * 1000);
            this.waiters.push((line) => {
                if (!line.includes(text)) return false;
                clearTimeout(timer);
                resolve(line);
                return true;
            });
        });
    }
}

// One finger on the canvas, at fractions of its width and height.
class Finger {
    constructor(page, cdp) {
        this.page = page;
        this.cdp = cdp;
    }
    async at(type, x, y) {
        const points = type === 'touchEnd' ? [] : [{ x: x * width, y: y * height, id: 1 }];
        await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    }
    async tap(x, y) {
        await this.at('touchStart', x, y);
        await this.page.waitForTimeout(80);
        await this.at('touchEnd', x, y);
    }
    // Plays for `seconds`: the finger drags the paddle from side to side and lifts every 1.5 s,
    // which launches a ball waiting on the paddle.
    async play(seconds) {
        const end = Date.now() + seconds * 1000;
        for (let step = 0; Date.now() < end; ) {
            await this.at('touchStart', 0.5 + 0.35 * Math.sin(step / 6), 0.85);
            for (const lift = Date.now() + 1500; Date.now() < lift; step++) {
                await this.at('touchMove', 0.5 + 0.35 * Math.sin(step / 6), 0.85);
                await this.page.waitForTimeout(30);
            }
            await this.at('touchEnd', 0, 0);
        }
    }
}

async function shot(page, name) {
    if (shots) await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

async function framesPerSecond(page, seconds) {
    return page.evaluate((ms) => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const count = () => {
            frames++;
            if (performance.now() - start < ms) requestAnimationFrame(count);
            else resolve((frames * 1000) / (performance.now() - start));
        };
        requestAnimationFrame(count);
    }), seconds * 1000);
}

// The saved values, read with Python's SQLite from the bytes of the page's copy of the file.
async function savedValues(page) {
    const bytes = await page.evaluate((file) => Array.from(FS.readFile(file)), prefsFile);
    const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pixelbricks-web-')), 'prefs.sqlite');
    fs.writeFileSync(copy, Buffer.from(bytes));
    const script = 'import json,sqlite3,sys; print(json.dumps(dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))))';
    const values = JSON.parse(execFileSync('python3', ['-c', script, copy]).toString());
    fs.rmSync(path.dirname(copy), { recursive: true });
    return values;
}

async function main() {
    if (shots) fs.mkdirSync(shots, { recursive: true });
    const { server, base } = await serve();
    const url = `${base}pixelbricks.html`;
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
    });
    try {
        const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: true });
        const page = await context.newPage();
        // Nothing but the served page may be fetched: store links and the like stop at the router.
        const external = [];
        await context.route('**/*', (route) => {
            if (new URL(route.request().url()).hostname === '127.0.0.1') return route.continue();
            external.push(route.request().url());
            return route.abort();
        });
        const log = new Console(page);
        const finger = new Finger(page, await context.newCDPSession(page));

        let start = Date.now();
        const menu = log.waitFor('RunActions pageType=Menu', 60);
        const advert = log.waitFor('----- show Menu ad', 60);
        const bonus = log.waitFor('CheckDiffDays IsBonusAvailable=True', 60);
        await page.goto(url);
        await menu;
        console.log(`start-up: the menu is up ${((Date.now() - start) / 1000).toFixed(1)} s after the page was asked for`);
        // A first start greets with the cross-promotion advert, whose picture is a store link for a
        // new tab, then with the daily bonus and the surprise gift.
        await advert;
        await page.waitForTimeout(3500);
        await shot(page, '1-menu-advert');
        const tab = context.waitForEvent('page', { timeout: 10000 });
        await finger.tap(0.5, 0.45);
        const store = await tab;
        await store.waitForLoadState().catch(() => {});
        const storeAddress = external.find((address) => address.startsWith('https://play.google.com/store/apps/details?id='));
        check(storeAddress !== undefined, `the advert opens its store page in a new tab (${storeAddress})`);
        await store.close();
        await bonus;
        await page.waitForTimeout(2500);
        await shot(page, '1-menu-bonus');
        const claimed = log.waitFor('Claim BtnClick Index=0');
        await finger.tap(0.19, 0.49);
        await claimed;
        check(true, "the first day's bonus is claimed by a tap");
        // Then the surprise gift; its close button leaves it for another day.
        await page.waitForTimeout(3000);
        await shot(page, '1-menu-gift');
        await finger.tap(0.869, 0.24);
        await page.waitForTimeout(1000);
        await shot(page, '1-menu');

        // A desktop browser has no share sheet: sharing puts the invitation on the clipboard.
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
        const shared = log.waitFor('device: the text is on the clipboard');
        await finger.tap(0.104, 0.92);
        await shared;
        const clipboard = await page.evaluate(() => navigator.clipboard.readText());
        check(clipboard.includes('https://play.google.com/store/apps/details?id='),
              `Share puts the invitation with the store link on the clipboard ("${clipboard}")`);
        await page.waitForTimeout(2500);

        const steps = [
            ['Classic', 0.53, 0.47, 'RunActions pageType=ModeSelection'],
            ['Easy', 0.5, 0.29, 'RunActions pageType=LvlSelection'],
            ['level 1', 0.155, 0.26, 'RunActions pageType=InGame'],
        ];
        for (const [name, x, y, answer] of steps) {
            const shown = log.waitFor(answer);
            await finger.tap(x, y);
            await shown;
            check(true, `tapping ${name} opens the next page`);
            await page.waitForTimeout(800);
        }
        await shot(page, '2-loading');
        // A first start shows how to play once the level is built; "Got it!" closes it.
        await page.waitForTimeout(6500);
        await shot(page, '3-help');
        const closed = log.waitFor('Help Btn Clicked');
        await finger.tap(0.5, 0.853);
        await closed;
        check(true, 'the help closes at a tap on "Got it!"');
        await page.waitForTimeout(1500);

        const playing = finger.play(8);
        await page.waitForTimeout(3000);
        const fps = await framesPerSecond(page, 4);
        await playing;
        await shot(page, '4-play');
        console.log(`frames per second in play: ${fps.toFixed(1)}`);
        check(fps > 10, 'the level plays at more than 10 frames per second');

        // Writes reach the browser's database right after the frame that made them.
        await page.waitForTimeout(1000);
        const before = await savedValues(page);
        check(before.SessionCount === 1 && before.FirstTime === 1, 'the first visit saved its start and the seen help');
        check(before.starsCount >= 20, `the claimed bonus is saved (${before.starsCount} stars)`);

        start = Date.now();
        const menuAgain = log.waitFor('RunActions pageType=Menu', 60);
        await page.reload();
        await menuAgain;
        console.log(`reload: the menu is up again after ${((Date.now() - start) / 1000).toFixed(1)} s`);
        const after = await savedValues(page);
        check(after.SessionCount === before.SessionCount + 1, `the reload counts a second start (${after.SessionCount})`);
        const kept = Object.keys(before).filter((key) => key !== 'SessionCount' && key !== 'PlayedTime');
        const lost = kept.filter((key) => after[key] !== before[key]);
        check(lost.length === 0, `all ${kept.length} other saved values came back from the browser${lost.length ? ': lost ' + lost.join(', ') : ''}`);
        check(after.PlayedTime >= before.PlayedTime, 'the played time carried over');
        await shot(page, '5-after-reload');

        // A damaged saved file in the browser's database is moved aside as on a desktop; the game starts afresh.
        await page.evaluate((file) => {
            FS.writeFile(file, 'these bytes are not a preferences store');
            Module.saveDataFolder();
        }, prefsFile);
        await page.waitForTimeout(1500);
        const movedAside = log.waitFor('is unreadable (it does not start with the SQLite header); moved it to', 60);
        const menuAfresh = log.waitFor('RunActions pageType=Menu', 60);
        await page.reload();
        await movedAside;
        await menuAfresh;
        const afresh = await savedValues(page);
        check(afresh.SessionCount === 1, 'a damaged saved file is moved aside and the game starts afresh at the menu');
        check(external.every((address) => address.startsWith('https://play.google.com/')),
              `the page asked for nothing but the store page outside this machine (${external.length} asked)`);
    } finally {
        await browser.close();
        server.kill();
    }
    console.log(failures === 0 ? 'web test: passed' : `web test: ${failures} failed`);
    process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
    console.log(`FAIL ${error.message}`);
    process.exit(1);
});
