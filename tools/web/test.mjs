// `make web-test`: plays the web build in the machine's headless Chromium as a person on a phone
// would, against the same server as `make web-serve`:
//  1. a first visit at 390x844 (ratio 3): the menu's start popups, share, a refused save said on
//     screen and saved once the browser takes it again, history back staying in the game, the app
//     manifest, the installability check and the service worker, a level played by touch; a
//     reload keeps the progress, a reload with the network off reaches the menu and plays a level,
//     and a damaged saved file is moved aside and said on screen; a browser giving no storage is
//     said on screen too;
//  2. each phone profile: the canvas's backing store at the screen's pixels and a tap reaching
//     the button under the finger, with a screenshot of the menu, the skins page, the mode page and
//     play; then a phone with a notch and a home indicator keeping the edge buttons inside them;
//     and at each phone too the daily bonus of a first start; an idle menu drawing new insets, a
//     new window size and a new pixel ratio within three frames; a small level of one's own won by
//     the bot, at each phone, for its level-complete page;
//  3. a new build replacing the offline copy of the old one whole;
//  4. My Levels' picture button: the browser's file chooser (for image files) opened by the tap,
//     a JPEG photo, a GIF and a BMP chosen in it each becoming a level, and a file over 50 MB
//     refused on a toast without being read; then a picture of noise, the hardest an import can
//     give, shared: its QR code read back off the screen with zbarimg, and its address opened in
//     another browser keeping the same level;
//  5. the level editor by touch at each phone: the New level tile, a line drawn by a finger
//     painting the cells under it (read back from the saved level), the level kept as a new tile,
//     and at the first phone a test play coming back to the editor;
//  6. play with 1,000 balls on Hard with the processor slowed 4x, and the menu's first frame after
//     the start-up wait, on the same slowed processor.
// Prints the figures (start-up, frames per second, the game's memory) as it goes.
//
//   node tools/web/test.mjs [SHOT_DIR]      (SHOT_DIR: keep a screenshot of every step there)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Console, Finger, bmpPicture, boxOnScreen, canvasBox, findOnScreen, framesPerSecond, gifPicture, pngPixels, prefsFile, root, savedValues, seedSave, serve, withArgs } from './harness.mjs';

const shots = process.argv[2];
let failures = 0;

const phones = [
    { name: '390x844', width: 390, height: 844, ratio: 3 },
    { name: '360x640', width: 360, height: 640, ratio: 2 },
    { name: '412x915', width: 412, height: 915, ratio: 2.625 },
    { name: '768x1024', width: 768, height: 1024, ratio: 2 },
];
// The menu's start popups, closed as soon as they can be.
const closePopups = ['--press', 'MenuAd_CloseBtn', '--press', 'DailyBonus_CloseBtn', '--press', 'GiftBox_CloseBtn'];

function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures++;
}

async function shot(page, name) {
    if (shots) await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

const launch = {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
};

// A page of its own browser profile on the phone, with its log and a finger on the canvas. A
// profile kept in a folder (`folder`) is a person's own browser, where an app can be installed;
// the others are private windows.
async function open(browser, phone, folder) {
    const device = { viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.ratio, hasTouch: true, isMobile: true };
    const context = folder ? await chromium.launchPersistentContext(folder, { ...launch, ...device }) : await browser.newContext(device);
    // Nothing but the served page may be fetched: store links and the like stop at the router.
    const external = [];
    await context.route('**/*', (route) => {
        if (new URL(route.request().url()).hostname === '127.0.0.1') return route.continue();
        external.push(route.request().url());
        return route.abort();
    });
    const page = context.pages()[0] || (await context.newPage());
    const log = new Console(page, (error) => check(false, error));
    const cdp = await context.newCDPSession(page);
    return { context, page, log, cdp, external, finger: null };
}

// Loads `address` and waits for the menu; the finger then knows where the canvas is.
async function loadToMenu(visit, address, what) {
    const start = Date.now();
    const menu = visit.log.waitFor('RunActions pageType=Menu', 90);
    await visit.page.goto(address);
    await menu;
    visit.finger = new Finger(visit.page, visit.cdp, await canvasBox(visit.page));
    console.log(`${what}: the menu is up ${((Date.now() - start) / 1000).toFixed(1)} s after the page was asked for`);
}

// Taps the object named `name` where the game says it is; `answer` is the log line it causes.
async function tapOn(visit, name, answer, seconds = 30) {
    const at = await findOnScreen(visit.page, name);
    if (!at) throw new Error(`"${name}" is nowhere on the screen`);
    const heard = answer ? visit.log.waitFor(answer, seconds) : null;
    await visit.finger.tap(at.x, at.y);
    if (heard) await heard;
}

async function toastSaid(visit, text, seconds = 30) {
    await visit.log.waitFor(`ShowToast msg=${text}`, seconds);
}

// From the menu to Classic Easy level 1 in play, the help closed if it shows.
async function playLevelOne(visit, name) {
    await tapOn(visit, 'ClassicLevelsBtn', 'RunActions pageType=ModeSelection');
    await visit.page.waitForTimeout(800);
    await tapOn(visit, 'Mode_EasyBtn', 'RunActions pageType=LvlSelection');
    await visit.page.waitForTimeout(800);
    await tapOn(visit, 'Level_1', 'RunActions pageType=InGame');
    check(true, `${name}: Classic, Easy and level 1 open by taps`);
    await visit.page.waitForTimeout(6500);
    if (await findOnScreen(visit.page, 'Help_BackBtn')) {
        await tapOn(visit, 'Help_BackBtn', 'Help Btn Clicked');
        await visit.page.waitForTimeout(1500);
    }
}

// The browser refuses every copy to its database while `on` (as when its storage is full).
function refuseSaves(page, on) {
    return page.evaluate((refuse) => {
        if (!window.realPut) window.realPut = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = refuse
            ? function () { throw new DOMException('the test fills the storage', 'QuotaExceededError'); }
            : window.realPut;
    }, on);
}

async function firstVisit(browser, url) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pixelbricks-profile-'));
    const visit = await open(browser, phones[0], folder);
    const { page, log, context } = visit;
    const advert = log.waitFor('----- show Menu ad', 90);
    const bonus = log.waitFor('CheckDiffDays IsBonusAvailable=True', 90);
    await loadToMenu(visit, url, 'start-up');
    const fetched = await page.evaluate(() => performance.getEntriesByType('resource').filter((r) => /pixelbricks\.(js|wasm|data)$/.test(r.name))
        .map((r) => ({ name: r.name.replace(/.*\//, ''), sent: r.encodedBodySize, raw: r.decodedBodySize })));
    for (const file of fetched) console.log(`first download: ${file.name} ${file.raw} bytes, ${file.sent} over the network`);
    console.log(`first download: ${fetched.reduce((sum, f) => sum + f.sent, 0)} bytes over the network for ${fetched.reduce((sum, f) => sum + f.raw, 0)}`);
    const startUp = log.lastAt('RunActions pageType=Menu') - log.lastAt('------- LoadFirst scene');
    console.log(`start-up: the menu came ${startUp} ms after the start-up wait`);

    // A first start greets with the cross-promotion advert, whose picture is a store link for a
    // new tab, then with the daily bonus and the surprise gift.
    await advert;
    await page.waitForTimeout(3500);
    await shot(page, '1-menu-advert');
    const tab = context.waitForEvent('page', { timeout: 10000 });
    await tapOn(visit, 'MenuAd_PictureBtn');
    const store = await tab;
    await store.waitForLoadState().catch(() => {});
    const storeAddress = visit.external.find((address) => address.startsWith('https://play.google.com/store/apps/details?id='));
    check(storeAddress !== undefined, `the advert opens its store page in a new tab (${storeAddress})`);
    await store.close();
    await bonus;
    await page.waitForTimeout(2500);
    await shot(page, '1-menu-bonus');

    // The browser refuses to save the claimed bonus: the player is told, once.
    await refuseSaves(page, true);
    await tapOn(visit, 'Day0/Claim', 'Claim BtnClick Index=0');
    await toastSaid(visit, 'Progress could not be saved');
    await page.waitForTimeout(600);
    await shot(page, '1-menu-save-refused');
    check(true, 'a refused save is said on screen ("Progress could not be saved")');
    await page.waitForTimeout(3000);
    await refuseSaves(page, false);

    // Then the surprise gift; its close button leaves it for another day. The next change saves
    // everything kept meanwhile, and the player hears it.
    const resumed = toastSaid(visit, 'Progress saved again', 60);
    await tapOn(visit, 'GiftBox_CloseBtn');
    await page.waitForTimeout(1000);
    await shot(page, '1-menu');

    // History back (the phone's back gesture) is the game's back key: the exit prompt opens and the
    // page stays; a second back closes the prompt.
    const address = page.url();
    await page.goBack({ timeout: 3000 }).catch(() => {});
    await page.waitForTimeout(1500);
    await shot(page, '1-menu-back-key');
    check(page.url() === address && (await findOnScreen(page, 'Exit_YesBtn')) !== null,
          'history back opens the exit prompt and the page stays in the game');
    await page.goBack({ timeout: 3000 }).catch(() => {});
    await page.waitForTimeout(1500);
    check(page.url() === address && (await findOnScreen(page, 'Exit_YesBtn')) === null, 'a second history back closes the prompt, still in the game');

    // A desktop browser has no share sheet: sharing puts the invitation on the clipboard, and says so.
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
    await tapOn(visit, 'Share', 'device: the text is on the clipboard');
    await toastSaid(visit, 'Invitation copied: paste it to a friend!');
    const clipboard = await page.evaluate(() => navigator.clipboard.readText());
    check(clipboard.includes('https://play.google.com/store/apps/details?id='),
          `Share puts the invitation with the store link on the clipboard ("${clipboard}") and says "copied"`);
    await page.waitForTimeout(2500);
    await page.evaluate(() => { navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused by the test', 'NotAllowedError')); });
    await tapOn(visit, 'Share');
    await toastSaid(visit, 'Could not share the invitation');
    check(true, 'a clipboard that refuses the text makes Share say "Could not share the invitation"');
    await page.waitForTimeout(2500);

    // The app can be installed and plays offline.
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    check(manifest.display === 'fullscreen' && manifest.orientation === 'portrait' && manifest.icons.some((icon) => icon.purpose === 'maskable'),
          `the manifest asks for a full-screen portrait app with a maskable icon (${manifest.icons.map((i) => i.sizes + ' ' + i.purpose).join(', ')})`);
    const installable = await visit.cdp.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0,
          `Chromium finds the page installable${installable.installabilityErrors.map((e) => ': ' + e.errorId).join('')}`);
    const caches = await page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));
    check(caches.length === 1 && caches[0].startsWith('pixelbricks-'), `the service worker keeps the build under one cache (${caches})`);

    await playLevelOne(visit, 'first visit');
    await shot(page, '3-play-start');
    const playing = visit.finger.play(8);
    await page.waitForTimeout(3000);
    const fps = await framesPerSecond(page, 4);
    await playing;
    await shot(page, '4-play');
    console.log(`frames per second in play: ${fps.toFixed(1)}`);
    check(fps > 10, 'the level plays at more than 10 frames per second');
    await resumed;
    check(true, 'saving works again once the browser takes it, and the player hears it ("Progress saved again")');

    // Writes reach the browser's database right after the frame that made them.
    await page.waitForTimeout(1000);
    const before = await savedValues(page);
    check(before.SessionCount === 1 && before.FirstTime === 1, 'the first visit saved its start and the seen help');
    check(before.starsCount >= 20, `the bonus claimed while saving was refused is saved (${before.starsCount} stars)`);

    let start = Date.now();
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

    // The second visit needs no network: the page, the game and the assets come from the copy.
    await context.setOffline(true);
    start = Date.now();
    const offlineMenu = log.waitFor('RunActions pageType=Menu', 60);
    await page.goto(withArgs(url, closePopups));
    await offlineMenu;
    console.log(`offline: the menu is up after ${((Date.now() - start) / 1000).toFixed(1)} s with the network off`);
    check(true, 'a reload with the network off reaches the menu');
    visit.finger = new Finger(page, visit.cdp, await canvasBox(page));
    await page.waitForTimeout(9000);
    await playLevelOne(visit, 'offline');
    await visit.finger.play(4);
    await shot(page, '6-offline-play');
    check((await findOnScreen(page, 'PauseBtn')) !== null, 'with the network off a level is played');
    const heap = await page.evaluate(() => HEAP8.length);
    console.log(`the game's memory (wasm heap) after play: ${(heap / 1048576).toFixed(0)} MiB`);
    await context.setOffline(false);

    // A damaged saved file in the browser's database is moved aside as on a desktop, and said.
    await page.evaluate((file) => {
        FS.writeFile(file, 'these bytes are not a preferences store');
        Module.saveDataFolder();
    }, prefsFile);
    await page.waitForTimeout(1500);
    const movedAside = log.waitFor('is unreadable (it does not start with the SQLite header); moved it to', 60);
    const said = toastSaid(visit, 'Damaged save was set aside', 60);
    const menuAfresh = log.waitFor('RunActions pageType=Menu', 60);
    await page.reload();
    await movedAside;
    await said;
    await menuAfresh;
    await shot(page, '7-damaged-save');
    const afresh = await savedValues(page);
    check(afresh.SessionCount === 1, 'a damaged saved file is moved aside, said on screen, and the game starts afresh at the menu');
    check(visit.external.every((address) => address.startsWith('https://play.google.com/')),
          `the page asked for nothing but the store page outside this machine (${visit.external.length} asked)`);
    await context.close();
    fs.rmSync(folder, { recursive: true, force: true });
}

// A browser that gives the page no storage (a private window of some browsers, storage switched
// off): the game plays from memory and says so.
async function noStorage(browser, url) {
    const visit = await open(browser, phones[1]);
    await visit.page.addInitScript(() => {
        indexedDB.open = () => { throw new DOMException('storage is switched off by the test', 'SecurityError'); };
    });
    // Said as the game starts, over its loading page.
    const said = toastSaid(visit, 'Progress will not be kept', 60).then(() => visit.page.waitForTimeout(400)).then(() => shot(visit.page, '9-no-storage'));
    await loadToMenu(visit, withArgs(url, closePopups), 'no storage');
    await said;
    check(true, 'storage refused at start is said on screen ("Progress will not be kept") and the menu is up');
    await visit.context.close();
}

// Each phone: the backing store at the screen's pixels, a tap reaching the button under it.
async function phoneProfiles(browser, url) {
    for (const phone of phones) {
        const visit = await open(browser, phone);
        await loadToMenu(visit, withArgs(url, closePopups), phone.name);
        await visit.page.waitForTimeout(9000);
        const box = await canvasBox(visit.page);
        const sharp = Math.abs(box.pixelsWide - box.width * phone.ratio) < 1 && Math.abs(box.pixelsHigh - box.height * phone.ratio) < 1;
        check(sharp, `${phone.name}@${phone.ratio}: the canvas of ${box.width}x${box.height} CSS pixels has ${box.pixelsWide}x${box.pixelsHigh} pixels`);
        await shot(visit.page, `${phone.name}-menu`);
        await tapOn(visit, 'SkinsBtn');
        await visit.page.waitForTimeout(1500);
        await shot(visit.page, `${phone.name}-skins`);
        check((await findOnScreen(visit.page, 'ClassicLevelsBtn')) === null, `${phone.name}: a tap on Skins opens the skins page over the menu`);
        await loadToMenu(visit, withArgs(url, closePopups), `${phone.name} again`);
        await visit.page.waitForTimeout(9000);
        await tapOn(visit, 'ClassicLevelsBtn', 'RunActions pageType=ModeSelection');
        check(true, `${phone.name}: a tap on Classic opens the mode page`);
        await visit.page.waitForTimeout(1000);
        await shot(visit.page, `${phone.name}-mode`);
        await tapOn(visit, 'Mode_EasyBtn', 'RunActions pageType=LvlSelection');
        await visit.page.waitForTimeout(800);
        await tapOn(visit, 'Level_1', 'RunActions pageType=InGame');
        await visit.page.waitForTimeout(6500);
        if (await findOnScreen(visit.page, 'Help_BackBtn')) await tapOn(visit, 'Help_BackBtn', 'Help Btn Clicked');
        await visit.page.waitForTimeout(1500);
        await visit.finger.play(3);
        await shot(visit.page, `${phone.name}-play`);
        await visit.context.close();
    }
    await safeArea(browser, url, phones[0]);
}

// A phone with a notch and a home indicator (CSS safe-area insets of 47 and 34 px, as on a
// 390x844 phone): the page hands them to the game, which keeps the edge buttons inside them.
async function safeArea(browser, url, phone) {
    const where = {};
    for (const insets of [{ top: 0, bottom: 0 }, { top: 47, bottom: 34 }]) {
        const visit = await open(browser, phone);
        await visit.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { ...insets, left: 0, right: 0 } });
        await loadToMenu(visit, withArgs(url, closePopups), `${phone.name} with insets ${insets.top}/${insets.bottom}`);
        await visit.page.waitForTimeout(9000);
        where[insets.top] = await findOnScreen(visit.page, 'Share');
        if (insets.top) await shot(visit.page, `${phone.name}-safe-area-menu`);
        await visit.context.close();
    }
    const moved = (where[0].y - where[47].y) * phone.height;
    // The screen is searched on a grid of 1 % steps (8 px here).
    check(Math.abs(moved - 34) < 9, `${phone.name}: a 34 px home indicator moves the Share button up by ${moved.toFixed(1)} CSS px`);
}

// An idle menu draws a change of the screen at once, not at its next wake-up: new safe-area insets
// (the page hears them from CSS), a new window size and a new pixel ratio each show within three
// animation frames what they show once settled. The look at the Share button before each change
// lays out the game as it stands, and only a frame of the game lays it out again. (A new pixel
// ratio leaves the button where it was on the screen; a look before the game has taken the new
// backing store's size finds it elsewhere.)
async function screenChanges(browser, url) {
    const phone = phones[0];
    const visit = await open(browser, phone);
    await loadToMenu(visit, withArgs(url, closePopups), `${phone.name} for screen changes`);
    await visit.page.waitForTimeout(9000);
    const metrics = (width, height, ratio) => visit.cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    const insets = (top, bottom) => visit.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, bottom, left: 0, right: 0 } });
    const changes = [
        ['a notch and a home indicator', () => insets(47, 34), true],
        ['the insets gone again', () => insets(0, 0), true],
        ['a notch and a home indicator once more', () => insets(47, 34), true],
        ['the insets gone once more', () => insets(0, 0), true],
        ['a shorter window', () => metrics(phone.width, 700, phone.ratio), true],
        ['a pixel ratio of 2', () => metrics(phone.width, 700, 2), false],
    ];
    for (const [what, change, moves] of changes) {
        // Long enough for the menu to have gone idle.
        await visit.page.waitForTimeout(1500);
        const before = await findOnScreen(visit.page, 'Share');
        await change();
        const soon = await findOnScreen(visit.page, 'Share', 3);
        await visit.page.waitForTimeout(1000);
        const settled = await findOnScreen(visit.page, 'Share');
        const at = (p) => (p ? `${p.x.toFixed(3)},${p.y.toFixed(3)}` : 'nowhere');
        const same = (p, q) => p && q && Math.abs(p.x - q.x) < 0.001 && Math.abs(p.y - q.y) < 0.001;
        check(same(before, settled) !== moves && same(soon, settled),
              `${what}: the Share button is at ${at(settled)} (before: ${at(before)}) within three frames (${at(soon)})`);
    }
    const box = await canvasBox(visit.page);
    check(box.pixelsWide === phone.width * 2 && box.pixelsHigh === 700 * 2,
          `after the pixel ratio changed to 2 the canvas of ${box.width}x${box.height} CSS pixels has ${box.pixelsWide}x${box.pixelsHigh} pixels`);
    await shot(visit.page, `${phone.name}-screen-changes-end`);
    await visit.context.close();
}

// Each phone: the daily bonus of a first start.
async function phonePages(browser, url) {
    for (const phone of phones) {
        const first = await open(browser, phone);
        const bonus = first.log.waitFor('CheckDiffDays IsBonusAvailable=True', 90);
        await loadToMenu(first, withArgs(url, ['--press', 'MenuAd_CloseBtn']), `${phone.name} first start`);
        await bonus;
        await first.page.waitForTimeout(2500);
        await shot(first.page, `${phone.name}-bonus`);
        check((await findOnScreen(first.page, 'Day0/Claim')) !== null, `${phone.name}: a first start shows the daily bonus with its first day to claim`);
        await first.context.close();
    }
}

// A photo as a phone's camera gives it: a JPEG, drawn and encoded by the browser itself.
function photoJpeg(page) {
    return page.evaluate(async () => {
        const canvas = document.createElement('canvas');
        canvas.width = 800;
        canvas.height = 600;
        const g = canvas.getContext('2d');
        g.fillStyle = '#bfe3f5';
        g.fillRect(0, 0, 800, 600);
        g.fillStyle = '#d0302a';
        g.beginPath();
        g.arc(400, 330, 190, 0, 2 * Math.PI);
        g.fill();
        g.fillStyle = '#3a8a2a';
        g.fillRect(390, 100, 80, 40);
        const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.88));
        return Array.from(new Uint8Array(await blob.arrayBuffer()));
    });
}

// Taps My Levels' picture button, chooses `file` in the browser's chooser, and waits for `toast`;
// the new level opens in the editor (`shotName` is taken of it), and the editor's Back goes back
// to the list.
async function pickPicture(visit, file, toast, shotName) {
    const chooser = visit.page.waitForEvent('filechooser', { timeout: 15000 });
    await tapOn(visit, 'ML_PictureBtn', 'device: asking for a picture');
    const picker = await chooser;
    const accept = await picker.element().getAttribute('accept');
    const said = toastSaid(visit, toast, 30);
    await picker.setFiles(file);
    await said;
    await visit.page.waitForTimeout(1200);
    check(await findOnScreen(visit.page, 'ED_SaveBtn'), `the picture just kept (${file.name}) shows in the editor, to be touched up`);
    if (shotName) await shot(visit.page, shotName);
    await tapOn(visit, 'ED_BackBtn');
    await visit.page.waitForTimeout(800);
    return accept;
}

// 50x50 pixels of noise as a PNG, drawn and encoded by the browser.
function noisePng(page) {
    return page.evaluate(async () => {
        const canvas = document.createElement('canvas');
        canvas.width = 50;
        canvas.height = 50;
        const g = canvas.getContext('2d');
        const pixels = g.createImageData(50, 50);
        let seed = 7;
        for (let i = 0; i < pixels.data.length; i++) {
            seed = (seed * 1103515245 + 12345) % 2147483648;
            pixels.data[i] = i % 4 === 3 ? 255 : seed >> 23;
        }
        g.putImageData(pixels, 0, 0);
        const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        return Array.from(new Uint8Array(await blob.arrayBuffer()));
    });
}

// The noisiest level: imported, shared, its QR code read off the page, its address opened anew.
async function noisiestShared(browser, url, visit) {
    const png = Buffer.from(await noisePng(visit.page));
    await pickPicture(visit, { name: 'noise.png', mimeType: 'image/png', buffer: png }, 'Your picture is now level 4', 'maker-5-noisiest-in-editor');
    const address = visit.log.waitFor('pixelbricks.html#level=', 30);
    const modules = visit.log.waitFor('share level: a QR code of', 30);
    await tapOn(visit, 'Share_4');
    const shared = (await address).replace(/^.*share level: /, '');
    check(shared.startsWith(`${url}#level=`), `the shared address is the page's own, one a phone can open (${shared.slice(0, url.length + 7)}...)`);
    console.log(`the noisiest import: ${(await modules).replace(/^.*share level: /, '')}, an address of ${shared.length} characters`);
    await visit.page.waitForTimeout(1500);
    const picture = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pixelbricks-qr-')), 'share.png');
    await visit.page.screenshot({ path: picture });
    await shot(visit.page, 'maker-5-share-noisiest');
    let read = '';
    try {
        read = execFileSync('zbarimg', ['-q', '--raw', picture], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
    } catch (error) {
        read = `nothing (${error.message.split('\n')[0]})`;
    }
    fs.rmSync(path.dirname(picture), { recursive: true, force: true });
    check(read === shared, `the noisiest level's QR code on the share page reads back as its address (${read.length} characters)`);

    const friend = await open(browser, phones[1]);
    const kept = toastSaid(friend, 'The shared level is now your level 1', 90);
    await friend.page.goto(`${withArgs(url, closePopups)}#${shared.replace(/^[^#]*#/, '')}`);
    await kept;
    await friend.page.waitForTimeout(1500);
    await shot(friend.page, 'maker-6-shared-address-opened');
    check(!(await friend.page.evaluate(() => location.hash)).includes('level='), 'the page takes the code out of its address');
    check(true, 'the noisiest level\'s address opened in another browser is kept as its level 1, on My Levels');
    await friend.context.close();
}

// The level editor by touch at each phone: My Levels' new level tile opens it, a finger drawing a
// line on the canvas paints the cells it went over, as the saved level's pixels show, and the
// level kept is a new tile on the list. At the first phone a test play of the picture comes back
// to the editor; at each phone a screenshot of the editor with its line.
const drawn = [232, 52, 63]; // Swatch_1, the palette's first colour
const strokeRow = 31;
const strokeFrom = 8;
const strokeTo = 41;

// Where on the screen (fractions of the canvas) the middle of picture cell (x, y) lies, y up
// from the bottom, in the editor's canvas box `box`.
function cellOnScreen(box, x, y) {
    return { x: box.left + ((x + 0.5) / 50) * (box.right - box.left), y: box.top + ((49 - y + 0.5) / 50) * (box.bottom - box.top) };
}

// The cells of the saved level `number` in the colour drawn, as "x,y" (y up from the bottom).
async function cellsDrawn(visit, number) {
    const file = `${path.dirname(prefsFile)}/levels/mine/${String(number).padStart(2, '0')}.png`;
    const picture = pngPixels(await visit.page.evaluate((file) => Array.from(FS.readFile(file)), file));
    const cells = [];
    for (let row = 0; row < picture.height; row++) {
        for (let x = 0; x < picture.width; x++) {
            const [r, g, b, a] = picture.at(x, row);
            if (a === 255 && r === drawn[0] && g === drawn[1] && b === drawn[2]) cells.push(`${x},${picture.height - 1 - row}`);
        }
    }
    return { size: `${picture.width}x${picture.height}`, cells };
}

async function editorByTouch(browser, url, phone, first) {
    const visit = await open(browser, phone);
    await loadToMenu(visit, withArgs(url, closePopups), `${phone.name} level editor`);
    await visit.page.waitForTimeout(9000);
    await tapOn(visit, 'CreateBtn', 'RunActions pageType=');
    await visit.page.waitForTimeout(1500);
    await tapOn(visit, 'ML_NewBtn');
    await visit.page.waitForTimeout(1500);
    const box = await boxOnScreen(visit.page, 'LevelEditorPage/Canvas');
    if (!box) throw new Error(`${phone.name}: the New level tile opened no editor canvas`);
    const wide = (box.right - box.left) * visit.finger.box.width;
    const high = (box.bottom - box.top) * visit.finger.box.height;
    check(Math.abs(wide - high) < 2, `${phone.name}: the New level tile opens the editor, its canvas ${wide.toFixed(0)}x${high.toFixed(0)} CSS pixels`);
    await tapOn(visit, 'Swatch_1');
    await tapOn(visit, 'ED_PencilBtn');
    await visit.page.waitForTimeout(400);
    // The finger goes down on one cell, slides a frame or so per cell to the other end, and lifts.
    const start = cellOnScreen(box, strokeFrom, strokeRow);
    await visit.finger.at('touchStart', start.x, start.y);
    for (let x = strokeFrom; x <= strokeTo; x++) {
        const at = cellOnScreen(box, x, strokeRow);
        await visit.finger.at('touchMove', at.x, at.y);
        await visit.page.waitForTimeout(35);
    }
    await visit.finger.at('touchEnd', 0, 0);
    await visit.page.waitForTimeout(600);
    await shot(visit.page, `${phone.name}-editor-drawn`);

    if (first) {
        const back = visit.log.waitFor('level editor: back from the test play', 60);
        await tapOn(visit, 'ED_TestBtn', 'level editor: test play at Easy');
        await visit.log.waitFor('RunActions pageType=InGame', 30);
        await visit.page.waitForTimeout(6500);
        if (await findOnScreen(visit.page, 'Help_BackBtn')) {
            await tapOn(visit, 'Help_BackBtn', 'Help Btn Clicked');
            await visit.page.waitForTimeout(1500);
        }
        await shot(visit.page, `${phone.name}-editor-test-play`);
        await tapOn(visit, 'PauseBtn');
        await visit.page.waitForTimeout(1200);
        await tapOn(visit, 'Pause_HomeBtn');
        await back;
        await visit.page.waitForTimeout(1500);
        check((await boxOnScreen(visit.page, 'LevelEditorPage/Canvas')) !== null, `${phone.name}: a test play of the picture, left by Home, comes back to the editor`);
    }

    await tapOn(visit, 'ED_SaveBtn', 'level editor: saved as my level 1');
    const { size, cells } = await cellsDrawn(visit, 1);
    const wanted = [];
    for (let x = strokeFrom; x <= strokeTo; x++) wanted.push(`${x},${strokeRow}`);
    check(size === '50x50' && cells.join(' ') === wanted.join(' '),
          `${phone.name}: the stroke from cell ${strokeFrom},${strokeRow} to ${strokeTo},${strokeRow} painted exactly the cells under the finger (the saved ${size} level has ${cells.length} in its colour${cells.length && cells.join(' ') !== wanted.join(' ') ? `: ${cells.slice(0, 8).join(' ')}...` : ''})`);
    await visit.page.waitForTimeout(800);
    await tapOn(visit, 'ED_BackBtn');
    await visit.page.waitForTimeout(1500);
    check((await findOnScreen(visit.page, 'MyLevel_1')) !== null, `${phone.name}: the level saved is a new tile on My Levels`);
    await shot(visit.page, `${phone.name}-editor-saved-list`);
    await visit.context.close();
}

async function levelEditor(browser, url) {
    for (const phone of phones) await editorByTouch(browser, url, phone, phone === phones[0]);
}

async function pictureButton(browser, url) {
    const visit = await open(browser, phones[0]);
    await loadToMenu(visit, withArgs(url, closePopups), 'my levels');
    await visit.page.waitForTimeout(9000);
    await tapOn(visit, 'CreateBtn');
    await visit.page.waitForTimeout(1500);
    await shot(visit.page, 'maker-1-empty-list');
    const jpeg = Buffer.from(await photoJpeg(visit.page));
    const accept = await pickPicture(visit, { name: 'apple photo.jpg', mimeType: 'image/jpeg', buffer: jpeg }, 'Your picture is now level 1', 'maker-2-jpeg-in-editor');
    check(accept === 'image/*', `the picture button opens the browser's file chooser for pictures (accept="${accept}")`);
    await shot(visit.page, 'maker-2-jpeg-level');
    check(true, `a ${jpeg.length}-byte JPEG photo chosen in the browser becomes level 1 of My Levels`);
    const star = [[255, 255, 255], [242, 194, 0], [42, 79, 208]];
    const inStar = (x, y) => (Math.abs(x - 30) + Math.abs(y - 30) < 22 ? (Math.hypot(x - 30, y - 30) < 7 ? 2 : 1) : 0);
    await pickPicture(visit, { name: 'star.gif', mimeType: 'image/gif', buffer: gifPicture(60, 60, star, inStar) }, 'Your picture is now level 2', 'maker-3-gif-in-editor');
    await shot(visit.page, 'maker-3-gif-level');
    check(true, 'a GIF chosen in the browser becomes level 2');
    await pickPicture(visit, { name: 'star.bmp', mimeType: 'image/bmp', buffer: bmpPicture(60, 60, star, inStar) }, 'Your picture is now level 3', 'maker-3-bmp-in-editor');
    check(true, 'a BMP chosen in the browser becomes level 3');
    // A file over the limit is never read into memory: only its size is told, and the toast says why.
    const chooser = visit.page.waitForEvent('filechooser', { timeout: 15000 });
    await tapOn(visit, 'ML_PictureBtn', 'device: asking for a picture');
    await chooser;
    const refused = toastSaid(visit, "That picture can't be a level: huge.jpg: the file is 51 MB, more than the 50 MB a picture may be", 30);
    await visit.page.evaluate(() => {
        const input = document.getElementById('pb-picture-input');
        const files = new DataTransfer();
        files.items.add(new File([new Uint8Array(51 << 20)], 'huge.jpg', { type: 'image/jpeg' }));
        input.files = files.files;
        input.dispatchEvent(new Event('change'));
    });
    await refused;
    await visit.page.waitForTimeout(800);
    await shot(visit.page, 'maker-4-too-large');
    check(true, 'a 51 MB file chosen in the browser is refused on a toast with the reason');
    const kept = await visit.page.evaluate(() => FS.readdir('/picked').filter((name) => !name.startsWith('.')).join(','));
    check(kept === '3', `only the last picture read is kept in the game's memory, the refused one never written (/picked holds ${kept})`);
    await noisiestShared(browser, url, visit);
    await visit.context.close();
}

// A level of one's own of a dozen bricks in two rows (made with the game's own level code), which
// the bot wins in a few seconds: the level-complete page at each phone.
const smallLevel = 'AdaBZBt42jMyYrykofGfYRSMglGAEzCOglEwCqgIRsuUUTAKqAkAQ3cF2Q';

async function levelComplete(browser, url) {
    for (const phone of phones) {
        const visit = await open(browser, phone);
        const won = visit.log.waitFor('RunActions pageType=LCPage', 180);
        await loadToMenu(visit, withArgs(url, ['--level-code', smallLevel, '--play', 'mine:easy:1', '--autoplay', 'follow']), `${phone.name} small level`);
        await won;
        let next = null;
        for (const end = Date.now() + 20000; Date.now() < end && !next; ) {
            await visit.page.waitForTimeout(500);
            next = await findOnScreen(visit.page, 'LC_NextBtn');
        }
        // The stars and the reward come in after the page.
        await visit.page.waitForTimeout(3000);
        await shot(visit.page, `${phone.name}-complete`);
        check(next !== null && (await findOnScreen(visit.page, 'LC_HomeBtn')) !== null,
              `${phone.name}: a won level shows the level-complete page with its Home and Next buttons`);
        check(visit.log.count('Audio: ') === 0, `${phone.name}: every sound of the level loaded and the sound device opened`);
        await visit.context.close();
    }
}

// A new build replaces the offline copy of the old one: a copy of the build is served and kept
// by the service worker, then the copy's worker is given a new build name as the build writes
// it (tools/web/finish.py) and the page is loaded again.
async function newBuild(browser) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pixelbricks-build-'));
    fs.cpSync(root, folder, { recursive: true });
    const { server, base } = await serve(folder);
    try {
        const url = `${base}pixelbricks.html`;
        const visit = await open(browser, phones[0]);
        await loadToMenu(visit, withArgs(url, closePopups), 'old build');
        const cached = () => visit.page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()).then((names) =>
            Promise.all(names.map((name) => caches.open(name).then((cache) => cache.keys()).then((kept) => ({ name, files: kept.map((r) => r.url.replace(/.*\//, '')) }))))));
        const workerFile = path.join(folder, 'service-worker.js');
        const worker = fs.readFileSync(workerFile, 'utf8');
        const files = JSON.parse(/var FILES = (\[.*\]);/.exec(worker)[1]);
        const old = /var CACHE = '(pixelbricks-[0-9a-f]+)';/.exec(worker)[1];
        const before = await cached();
        check(before.length === 1 && before[0].name === old && files.every((file) => before[0].files.includes(file)),
              `the old build is kept whole under ${old} (${before.map((c) => `${c.name}: ${c.files.length} files`)})`);

        const next = `pixelbricks-${(BigInt(`0x${old.slice(12)}`) + 1n).toString(16).padStart(old.length - 12, '0')}`;
        fs.writeFileSync(workerFile, worker.replace(`var CACHE = '${old}';`, `var CACHE = '${next}';`));
        for (const suffix of ['.br', '.gz']) fs.rmSync(workerFile + suffix, { force: true });
        await loadToMenu(visit, withArgs(url, closePopups), 'new build');
        let after = await cached();
        for (const end = Date.now() + 30000; Date.now() < end && !(after.length === 1 && after[0].name === next); ) {
            await visit.page.waitForTimeout(500);
            after = await cached();
        }
        check(after.length === 1 && after[0].name === next && files.every((file) => after[0].files.includes(file)),
              `a new build replaces the old copy: ${old} deleted, ${next} holds the build (${after.map((c) => `${c.name}: ${c.files.length} files`)})`);
        await visit.context.close();
    } finally {
        server.kill();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// Hard level 1 with the plus-three booster pressed until 1,000 balls fly, the processor 4x slower.
async function thousandBalls(browser, url) {
    const visit = await open(browser, phones[0]);
    await visit.page.goto(`${url.replace(/[^/]*$/, '')}manifest.webmanifest`);
    await seedSave(visit.page, { starsCount: 1000000, FirstTime: 1, SessionCount: 1 });
    await visit.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const presses = [];
    for (let n = 0; n < 334; n++) presses.push('--press', 'plusThreePowerup');
    const words = ['--play', 'classic:hard:1', '--autoplay', 'follow', ...closePopups, ...presses];
    const menu = visit.log.waitFor('RunActions pageType=Menu', 120);
    const inGame = visit.log.waitFor('RunActions pageType=InGame', 180);
    await visit.page.goto(withArgs(url, words));
    await menu;
    const startUp = visit.log.lastAt('RunActions pageType=Menu') - visit.log.lastAt('------- LoadFirst scene');
    console.log(`4x slower processor: the menu came ${startUp} ms after the start-up wait`);
    check(startUp <= 1000, 'with the processor 4x slower the menu comes at most 1 s after the start-up wait');
    await inGame;
    // The booster is pressed as soon as play starts, after the level's loading page: the balls
    // clear the picture in a few seconds. Every animation frame is timed until the win.
    await visit.page.waitForTimeout(5000);
    const frames = await visit.page.evaluate(() => new Promise((resolve) => {
        const times = [];
        const start = performance.now();
        const tick = (now) => {
            times.push(performance.timeOrigin + now);
            if (now - start < 6000) requestAnimationFrame(tick);
            else resolve(times);
        };
        requestAnimationFrame(tick);
    }));
    await shot(visit.page, '8-thousand-balls-end');
    // The last 2.5 s before the win are the thousand balls breaking the picture.
    const won = visit.log.lastAt('RunActions ActionType=Lvl_Win') || frames[frames.length - 1];
    const inPlay = frames.filter((at) => at >= won - 2500 && at < won);
    const fps = inPlay.length > 1 ? ((inPlay.length - 1) * 1000) / (inPlay[inPlay.length - 1] - inPlay[0]) : 0;
    const slowest = Math.max(...inPlay.slice(1).map((at, n) => at - inPlay[n]));
    const halves = [0, 1, 2, 3, 4].map((n) => frames.filter((at) => at >= won - 2500 + 500 * n && at < won - 2000 + 500 * n).length * 2);
    console.log(`4x slower processor, Hard level 1 with 1,000 balls: ${fps.toFixed(1)} frames per second over the last ` +
                `2.5 s before the win (each half second: ${halves.join(', ')}), the slowest frame ${slowest.toFixed(0)} ms`);
    // The aim is 55; what the test holds to is that the burst stays playable.
    console.log(`the aim of 55 frames per second with 1,000 balls on a 4x slower processor is ${fps >= 55 ? 'met' : 'not met yet'}`);
    check(fps >= 30, 'with the processor 4x slower, 1,000 balls on Hard play at 30 frames per second or more');
    const heap = await visit.page.evaluate(() => HEAP8.length);
    console.log(`the game's memory (wasm heap) with 1,000 balls: ${(heap / 1048576).toFixed(0)} MiB`);
    await visit.context.close();
}

async function main() {
    if (shots) fs.mkdirSync(shots, { recursive: true });
    const { server, base } = await serve();
    const url = `${base}pixelbricks.html`;
    const browser = await chromium.launch(launch);
    const parts = (process.env.WEB_TEST_PARTS || 'visit,storage,phones,screen,pages,complete,maker,editor,update,balls').split(',');
    try {
        if (parts.includes('visit')) await firstVisit(browser, url);
        if (parts.includes('storage')) await noStorage(browser, url);
        if (parts.includes('phones')) await phoneProfiles(browser, url);
        if (parts.includes('screen')) await screenChanges(browser, url);
        if (parts.includes('pages')) await phonePages(browser, url);
        if (parts.includes('complete')) await levelComplete(browser, url);
        if (parts.includes('maker')) await pictureButton(browser, url);
        if (parts.includes('editor')) await levelEditor(browser, url);
        if (parts.includes('update')) await newBuild(browser);
        if (parts.includes('balls')) await thousandBalls(browser, url);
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
