// The browser page's side of the game: keeps the data folder in the browser's database, unlocks
// sound on the first touch and shows the download's progress until the game takes over.

// SDL keeps each game's data folder under /libsdl in a browser. Its files are loaded from the
// browser's database before the game starts, so the first frame already sees saved progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('saved progress');
    FS.syncfs(true, function (error) {
        if (error) console.error('saved progress: cannot read the browser\'s copy', error);
        removeRunDependency('saved progress');
    });
});

// Copies the data folder back to the browser's database. The game asks after its writes; a copy
// asked for while one is running follows it, so the last write always reaches the database.
(function () {
    var saving = false;
    var again = false;
    Module.saveDataFolder = function () {
        if (saving) {
            again = true;
            return;
        }
        saving = true;
        FS.syncfs(false, function (error) {
            saving = false;
            if (error) console.error('saved progress: cannot write the browser\'s copy', error);
            if (again) {
                again = false;
                Module.saveDataFolder();
            }
        });
    };
    // A tab being hidden may be closed next; whatever is in memory goes to the database first.
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') Module.saveDataFolder();
    });
})();

// Browsers keep sound off until the person touches the page; the first touch or click starts it.
(function () {
    function unlock() {
        var sdl = Module.SDL2;
        if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    }
    ['touchend', 'mousedown', 'keydown'].forEach(function (kind) {
        document.addEventListener(kind, unlock, true);
    });
})();

// The device services' browser forms (see src/platform/device/) call these.
Module.shareText = function (title, text) {
    var refused = function (error) {
        console.error('device: sharing was refused: ' + error);
    };
    if (navigator.share) {
        navigator.share({ title: title, text: text }).catch(refused);
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(refused);
        return 2;
    }
    return 0;
};
