// What tools/web/test.mjs drives the page with: the server, the page's log, a finger on the
// canvas, frame counting, the saved values, a look into the game's screen and the pixels of a PNG
// the game wrote.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

export const here = path.dirname(new URL(import.meta.url).pathname);
export const root = path.resolve(here, '../../build/web');
export const prefsFile = '/libsdl/Quarrion/PixelBricks/prefs.sqlite';

// The build (build/web, or a copy of it in `folder`) is served by the same server as
// `make web-serve`, compressed copies included.
export function serve(folder = root) {
    const server = spawn('/usr/bin/python3', [path.join(here, 'serve.py'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((resolve, reject) => {
        server.stdout.once('data', (line) => {
            const address = /http:\/\/[^ ]+\//.exec(line.toString());
            if (address) resolve({ server, base: address[0] });
            else reject(new Error(`the server said: ${line}`));
        });
        server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    });
}

// The page's address with the desktop command line's words, one ?arg= each.
export function withArgs(url, words) {
    return words.length ? `${url}?${words.map((word) => `arg=${encodeURIComponent(word)}`).join('&')}` : url;
}

// The game's log reaches the page's console; steps wait for its lines.
export class Console {
    constructor(page, onError) {
        this.lines = [];
        this.waiters = [];
        page.on('console', (message) => {
            this.lines.push({ text: message.text(), at: Date.now() });
            this.waiters = this.waiters.filter((waiter) => !waiter(message.text()));
        });
        page.on('pageerror', (error) => onError(`page error: ${error.message}`));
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
    count(text) {
        return this.lines.filter((line) => line.text.includes(text)).length;
    }
    // When the last line holding `text` came, in ms.
    lastAt(text) {
        const found = this.lines.filter((line) => line.text.includes(text));
        return found.length ? found[found.length - 1].at : undefined;
    }
}

// The canvas on the page, in CSS pixels, and its backing store.
export function canvasBox(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height, pixelsWide: canvas.width, pixelsHigh: canvas.height, ratio: devicePixelRatio };
    });
}

// One finger on the canvas, at fractions of its width and height.
export class Finger {
    constructor(page, cdp, box) {
        this.page = page;
        this.cdp = cdp;
        this.box = box;
    }
    async at(type, x, y) {
        const points = type === 'touchEnd' ? [] : [{ x: this.box.left + x * this.box.width, y: this.box.top + y * this.box.height, id: 1 }];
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

// Where on the canvas (fractions of its width and height) to tap the object whose path holds
// `wanted` ("ClassicLevelsBtn", "Day0/Claim"), found by asking the game what lies under a grid of
// points (PbObjectAt, in src/app/BrowserLoop.cpp): the middle of the hits near the first one
// in reading order, which for a list of alike buttons is the first button. Null when it is nowhere.
// With `frames`, the page first lets that many animation frames pass, and nothing else runs between
// the last of them and the look: what the game has laid out by then.
export function findOnScreen(page, wanted, frames = 0) {
    return page.evaluate(async ({ wanted, frames }) => {
        for (let n = 0; n < frames; n++) await new Promise((resolve) => requestAnimationFrame(resolve));
        const canvas = document.getElementById('canvas');
        const hits = [];
        for (let fy = 0.005; fy < 1; fy += 0.01) {
            for (let fx = 0.005; fx < 1; fx += 0.01) {
                const hit = UTF8ToString(_PbObjectAt(fx * canvas.width, (1 - fy) * canvas.height));
                if (`/${hit}/`.includes(`/${wanted}/`)) hits.push({ x: fx, y: fy });
            }
        }
        if (!hits.length) return null;
        const near = hits.filter((p) => Math.abs(p.x - hits[0].x) < 0.12 && p.y - hits[0].y < 0.06);
        return { x: near.reduce((sum, p) => sum + p.x, 0) / near.length, y: near.reduce((sum, p) => sum + p.y, 0) / near.length };
    }, { wanted, frames });
}

export async function framesPerSecond(page, seconds) {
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

const sqlite = (script, ...args) => execFileSync('/usr/bin/python3', ['-c', `import json,sqlite3,sys\n${script}`, ...args]).toString();

// The saved values, read with Python's SQLite from the bytes of the page's copy of the file.
export async function savedValues(page) {
    const bytes = await page.evaluate((file) => Array.from(FS.readFile(file)), prefsFile);
    const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pixelbricks-web-')), 'prefs.sqlite');
    fs.writeFileSync(copy, Buffer.from(bytes));
    const values = JSON.parse(sqlite('print(json.dumps(dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))))', copy));
    fs.rmSync(path.dirname(copy), { recursive: true });
    return values;
}

// Puts a saved game holding `values` into the browser's database of the page's origin, as the page
// keeps it, before the game is loaded: the page at `url` must be open and not yet running the game.
export async function seedSave(page, values) {
    const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pixelbricks-web-')), 'prefs.sqlite');
    sqlite('db = sqlite3.connect(sys.argv[1])\ndb.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")\n' +
           'db.executemany("INSERT INTO prefs VALUES (?, ?)", json.loads(sys.argv[2]).items())\ndb.commit()', copy, JSON.stringify(values));
    const bytes = Array.from(fs.readFileSync(copy));
    fs.rmSync(path.dirname(copy), { recursive: true });
    await page.evaluate(({ file, bytes }) => new Promise((resolve, reject) => {
        const request = indexedDB.open('/libsdl', 21);
        request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const copy = request.result.transaction(['FILE_DATA'], 'readwrite');
            const store = copy.objectStore('FILE_DATA');
            const now = new Date();
            const parts = file.split('/');
            for (let n = 3; n < parts.length; n++) store.put({ timestamp: now, mode: 0o40777 }, parts.slice(0, n).join('/'));
            store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) }, file);
            copy.oncomplete = () => { request.result.close(); resolve(); };
            copy.onabort = () => reject(copy.error);
        };
    }), { file: prefsFile, bytes });
}

// Small pictures of the formats a player imports that a browser cannot write itself: a `width` x
// `height` picture whose pixel (x, y) has the palette colour `at(x, y)` (at most 8 colours, [r, g, b]).
// The GIF's LZW data is left uncompressed: a clear code before the code table would grow.
export function gifPicture(width, height, palette, at) {
    const bytes = [...Buffer.from('GIF89a'), width & 255, width >> 8, height & 255, height >> 8, 0xf2, 0, 0];
    for (let n = 0; n < 8; n++) bytes.push(...(palette[n] || [0, 0, 0]));
    bytes.push(0x2c, 0, 0, 0, 0, width & 255, width >> 8, height & 255, height >> 8, 0, 3);
    const codes = [];
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
        if (codes.length % 6 === 0) codes.push(8);
        codes.push(at(x, y));
    }
    codes.push(9);
    const data = [];
    let bits = 0;
    let count = 0;
    for (const code of codes) {
        bits |= code << count;
        count += 4;
        while (count >= 8) { data.push(bits & 255); bits >>= 8; count -= 8; }
    }
    if (count) data.push(bits & 255);
    for (let n = 0; n < data.length; n += 255) bytes.push(Math.min(255, data.length - n), ...data.slice(n, n + 255));
    bytes.push(0, 0x3b);
    return Buffer.from(bytes);
}

export function bmpPicture(width, height, palette, at) {
    const row = Math.ceil((width * 3) / 4) * 4;
    const file = Buffer.alloc(54 + row * height);
    file.write('BM', 0);
    file.writeUInt32LE(file.length, 2);
    file.writeUInt32LE(54, 10);
    file.writeUInt32LE(40, 14);
    file.writeInt32LE(width, 18);
    file.writeInt32LE(height, 22);
    file.writeUInt16LE(1, 26);
    file.writeUInt16LE(24, 28);
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
        const [r, g, b] = palette[at(x, height - 1 - y)];
        file.set([b, g, r], 54 + y * row + x * 3);
    }
    return file;
}

// The box (fractions of the canvas, left/top/right/bottom) of the object whose path holds `wanted`,
// found as findOnScreen finds it and then each edge narrowed to the backing store's pixel, so a
// point can be aimed at a cell of a grid drawn in it. Null when it is nowhere.
export function boxOnScreen(page, wanted) {
    return page.evaluate((wanted) => {
        const canvas = document.getElementById('canvas');
        const w = canvas.width;
        const h = canvas.height;
        const holds = (x, y) => `/${UTF8ToString(_PbObjectAt(x, h - y))}/`.includes(`/${wanted}/`);
        let inside = null;
        for (let fy = 0.005; fy < 1 && !inside; fy += 0.01) {
            for (let fx = 0.005; fx < 1 && !inside; fx += 0.01) if (holds(fx * w, fy * h)) inside = { x: fx * w, y: fy * h };
        }
        if (!inside) return null;
        // The last pixel still inside, going from `from` (inside) towards `to` (outside) along one axis.
        const edge = (from, to, at) => {
            while (Math.abs(to - from) > 0.5) {
                const mid = (from + to) / 2;
                if (at(mid)) from = mid;
                else to = mid;
            }
            return from;
        };
        const middleX = (edge(inside.x, 0, (x) => holds(x, inside.y)) + edge(inside.x, w, (x) => holds(x, inside.y))) / 2;
        const top = edge(inside.y, 0, (y) => holds(middleX, y));
        const bottom = edge(inside.y, h, (y) => holds(middleX, y));
        const middleY = (top + bottom) / 2;
        const left = edge(middleX, 0, (x) => holds(x, middleY));
        const right = edge(middleX, w, (x) => holds(x, middleY));
        return { left: left / w, top: top / h, right: (right + 1) / w, bottom: (bottom + 1) / h };
    }, wanted);
}

// The pixels of an 8-bit PNG without interlacing (grey, RGB, palette, grey and alpha or RGBA):
// { width, height, at(x, y) -> [r, g, b, a] }, x to the right and y down from the top-left.
export function pngPixels(bytes) {
    const data = Buffer.from(bytes);
    let width = 0, height = 0, type = 0, palette = null, alphas = null;
    const packed = [];
    for (let at = 8; at < data.length; ) {
        const length = data.readUInt32BE(at);
        const kind = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            [width, height, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
            if (body[8] !== 8 || body[12] !== 0) throw new Error(`a PNG of ${body[8]}-bit samples or interlaced`);
        }
        if (kind === 'PLTE') palette = body;
        if (kind === 'tRNS') alphas = body;
        if (kind === 'IDAT') packed.push(body);
        at += 12 + length;
    }
    const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
    const raw = zlib.inflateSync(Buffer.concat(packed));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? rows[y * stride + i - channels] : 0;
            const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
            const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
            const p = a + b - c;
            const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
            const up = [0, a, b, (a + b) >> 1, paeth][filter];
            rows[y * stride + i] = (raw[y * (stride + 1) + 1 + i] + up) & 255;
        }
    }
    const at = (x, y) => {
        const s = rows.subarray(y * stride + x * channels, y * stride + (x + 1) * channels);
        if (type === 3) return [palette[s[0] * 3], palette[s[0] * 3 + 1], palette[s[0] * 3 + 2], alphas && s[0] < alphas.length ? alphas[s[0]] : 255];
        if (type === 0) return [s[0], s[0], s[0], 255];
        if (type === 4) return [s[0], s[0], s[0], s[1]];
        return [s[0], s[1], s[2], type === 6 ? s[3] : 255];
    };
    return { width, height, at };
}
