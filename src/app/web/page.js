// The browser page's side of the game: sound on the first touch, the phone's back key, the
// screen's pixel ratio, sharing and the safe area. (The saved folder is saved-folder.js.)

// Browsers keep sound off until the person touches the page; the first touch or click starts it.
// The same touch gives the page the history entry that holds the back key (below): a browser's
// back button skips entries a page added before anyone touched it.
(function () {
    function touched() {
        var sdl = Module.SDL2;
        if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
        Module.holdBackKey();
    }
    ['touchend', 'mousedown', 'keydown'].forEach(function (kind) {
        document.addEventListener(kind, touched, true);
    });
})();

// History back (a phone's back gesture, an installed app's back key) is the game's back key: the
// page keeps one history entry of its own above the one it was opened at, and a step back to that
// one puts it back and hands the game the back key, so the player stays in the game. Once the game
// has closed, the entry goes and back leaves the page.
(function () {
    var holding = false;
    function ours(state) {
        return state !== null && typeof state === 'object' && state.pixelBricks === true;
    }
    Module.holdBackKey = function () {
        if (holding || Module.closed) return;
        holding = true;
        if (!ours(history.state)) history.pushState({ pixelBricks: true }, '');
    };
    window.addEventListener('popstate', function (event) {
        if (!holding || ours(event.state)) return;
        history.pushState({ pixelBricks: true }, '');
        if (Module._PbBackKey) Module._PbBackKey();
    });
    Module.releaseBackKey = function () {
        if (!holding) return;
        holding = false;
        if (ours(history.state)) history.back();
    };
})();

// SDL sizes the canvas's backing store at the device's pixels when the window is resized; a change
// of the pixel ratio alone (browser zoom, a move to another screen) is made to look like one. The
// ratio is looked at every animation frame: a change of it alone does not always reach a page's
// media-query listeners (Chromium's device emulation never tells them).
(function () {
    var ratio = window.devicePixelRatio;
    function look() {
        if (window.devicePixelRatio !== ratio) {
            ratio = window.devicePixelRatio;
            window.dispatchEvent(new Event('resize'));
        }
        requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
})();

// Sharing (src/platform/device/ShareSheet.cpp): the share sheet where the browser has one,
// otherwise the clipboard. The game hears where the text went: 0 shared, 1 on the clipboard,
// 2 the share sheet closed without sharing, 3 nothing took it.
Module.shareText = function (id, title, text) {
    function answer(how) {
        Module._PbShareAnswered(id, how);
    }
    function copy() {
        if (!navigator.clipboard || !navigator.clipboard.writeText) {
            console.error('device: this browser has neither a share sheet nor a clipboard');
            return answer(3);
        }
        navigator.clipboard.writeText(text).then(function () {
            answer(1);
        }, function (error) {
            console.error('device: the clipboard refused the text: ' + error);
            answer(3);
        });
    }
    if (!navigator.share) return copy();
    navigator.share({ title: title, text: text }).then(function () {
        answer(0);
    }, function (error) {
        if (error.name === 'AbortError') return answer(2);
        console.error('device: the share sheet refused the text: ' + error);
        copy();
    });
};

// The screen's safe area (a notch, rounded corners, the home indicator): the page reads CSS's
// env(safe-area-inset-*) from a probe and hands the game the insets in the canvas's pixels, at
// start, whenever the window changes (a phone turned) and whenever the insets alone change (the
// probe's padding box then changes size). A screen without insets says nothing, so insets asked
// for on the command line (?arg=--safe-area) stay.
(function () {
    var probe = document.createElement('div');
    probe.style.cssText = 'position: fixed; top: 0; left: 0; visibility: hidden; pointer-events: none; ' +
        'padding: env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    var told = false;
    function tell() {
        var style = getComputedStyle(probe);
        var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
        if (!told && sides.every(function (side) { return !side; })) return;
        told = true;
        var box = Module.canvas.getBoundingClientRect();
        var scale = box.width > 0 ? Module.canvas.width / box.width : window.devicePixelRatio;
        Module._PbSetSafeInsets.apply(null, sides.map(function (side) { return Math.round(side * scale); }));
    }
    Module.postRun = Module.postRun || [];
    Module.postRun.push(function () {
        tell();
        // After SDL has sized the canvas for the new window.
        window.addEventListener('resize', function () { requestAnimationFrame(tell); });
        if (window.ResizeObserver) new ResizeObserver(tell).observe(probe, { box: 'border-box' });
    });
})();

// The My Levels picture button (src/platform/device/PicturePicker.cpp): the browser's file input,
// which on a phone offers the camera roll and the camera. The chosen file is written into the
// game's memory and handed over as a file dropped on the window; one larger than a picture may be
// is not read at all, only its size told, so a phone's memory is never filled by it. The game
// runs the press within the tap's user activation, which the input needs to open.
(function () {
    var FOLDER = '/picked';
    var input = null;
    var count = 0;
    function picked(path, bytes, written) {
        ccall('PbPicturePicked', null, ['string', 'number', 'number'], [path, bytes, written]);
    }
    // The name as the game shows it: the file's own, with nothing that could reach another folder.
    function safeName(name) {
        var safe = String(name || 'picture').replace(/[^A-Za-z0-9._ ()-]/g, '_').replace(/^\.+/, '_');
        return safe.slice(-80) || 'picture';
    }
    function chosen() {
        var file = input.files && input.files[0];
        input.value = '';
        if (!file) return;
        var path = FOLDER + '/' + (++count) + '/' + safeName(file.name);
        if (file.size > input.maxBytes) return picked(safeName(file.name), file.size, 0);
        file.arrayBuffer().then(function (buffer) {
            // Only the picture just chosen is kept in memory.
            try { FS.readdir(FOLDER); } catch (e) { FS.mkdir(FOLDER); }
            FS.readdir(FOLDER).forEach(function (name) {
                if (name === '.' || name === '..') return;
                FS.readdir(FOLDER + '/' + name).forEach(function (inner) {
                    if (inner !== '.' && inner !== '..') FS.unlink(FOLDER + '/' + name + '/' + inner);
                });
                FS.rmdir(FOLDER + '/' + name);
            });
            FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
            FS.writeFile(path, new Uint8Array(buffer));
            picked(path, file.size, 1);
        }, function (error) {
            console.error('device: the chosen picture could not be read: ' + error);
        });
    }
    Module.pickPicture = function (maxBytes) {
        if (!input) {
            input = document.createElement('input');
            input.type = 'file';
            input.accept = 'image/*';
            input.id = 'pb-picture-input';
            input.style.display = 'none';
            input.addEventListener('change', chosen);
            document.body.appendChild(input);
        }
        input.maxBytes = maxBytes;
        input.click();
    };
})();
