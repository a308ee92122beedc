// The saved folder (/libsdl, where SDL keeps the game's data folder in a browser) lives in memory
// while the game runs and is copied to the browser's database: read before the game starts, so the
// first frame already sees saved progress, and written after every change the game makes. A copy
// the browser refuses (storage full, storage switched off) is tried again at the next change and
// when the page is hidden or left, and the game is told, so that the player hears of it once and
// hears again when saving works. The database is the one earlier versions of this page kept
// (IndexedDB "/libsdl", object store "FILE_DATA", entries {timestamp, mode, contents} by path), so
// the progress saved by them is found.
(function () {
    var FOLDER = '/libsdl';
    var STORE = 'FILE_DATA';
    var VERSION = 21;
    // What the game hears (see PbStorageNotice in src/platform/device/DataFolder.cpp).
    var NOTICE = { refused: 0, resumed: 1, unavailable: 2 };

    var database = null; // null when the browser gives the page no database
    var saved = {}; // path -> the modification time (ms) of the copy the database holds
    var saving = false;
    var again = false;
    var refusing = false;
    var notices = []; // said before the game could hear them
    var gameUp = false;

    function tell(notice) {
        if (gameUp) Module._PbStorageNotice(notice);
        else notices.push(notice);
    }
    Module.postRun = Module.postRun || [];
    Module.postRun.push(function () {
        gameUp = true;
        notices.splice(0).forEach(tell);
    });

    function walk() {
        var found = {};
        var folders = [FOLDER];
        while (folders.length) {
            var folder = folders.pop();
            FS.readdir(folder).forEach(function (name) {
                if (name === '.' || name === '..') return;
                var path = folder + '/' + name;
                var stat = FS.stat(path);
                found[path] = stat;
                if (FS.isDir(stat.mode)) folders.push(path);
            });
        }
        return found;
    }

    function restore(entries) {
        Object.keys(entries).sort().forEach(function (path) {
            var entry = entries[path];
            if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
            else FS.writeFile(path, entry.contents, { canOwn: true });
            FS.chmod(path, entry.mode);
            FS.utime(path, entry.timestamp, entry.timestamp);
            saved[path] = entry.timestamp.getTime();
        });
    }

    function unavailable(why) {
        console.error('saved progress: this browser gives the page no storage (' + why + '); progress is kept for this visit only');
        database = null;
        tell(NOTICE.unavailable);
    }

    // Opens the database and copies it into the folder; `done` is called once, whatever happens.
    function load(done) {
        var finished = false;
        function finish(why) {
            if (finished) return;
            finished = true;
            if (why) unavailable(why);
            done();
        }
        var timer = setTimeout(function () { finish('the database did not open'); }, 10000);
        var request;
        try {
            request = indexedDB.open(FOLDER, VERSION);
        } catch (error) {
            clearTimeout(timer);
            return finish(String(error));
        }
        request.onupgradeneeded = function () {
            var db = request.result;
            var store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
            if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onerror = function (event) {
            clearTimeout(timer);
            event.preventDefault();
            finish(String(request.error));
        };
        request.onsuccess = function () {
            clearTimeout(timer);
            database = request.result;
            var entries = {};
            var reading;
            try {
                reading = database.transaction([STORE], 'readonly');
                reading.objectStore(STORE).openCursor().onsuccess = function (event) {
                    var cursor = event.target.result;
                    if (!cursor) return;
                    entries[cursor.key] = cursor.value;
                    cursor.continue();
                };
            } catch (error) {
                return finish(String(error));
            }
            reading.oncomplete = function () {
                try {
                    restore(entries);
                } catch (error) {
                    console.error('saved progress: cannot lay out the saved folder', error);
                }
                finish();
            };
            reading.onabort = function () {
                finish(String(reading.error));
            };
        };
    }

    function refused(why) {
        saving = false;
        console.error('saved progress: the browser refused the copy (' + why + '); it is tried again at the next change');
        refusing = true;
        tell(NOTICE.refused);
    }

    // Copies what changed since the last copy into the database. A copy asked for while one is
    // under way follows it, so the last change always reaches the database.
    function save() {
        if (!database || typeof FS === 'undefined') return;
        if (saving) {
            again = true;
            return;
        }
        var local = walk();
        var changed = Object.keys(local).filter(function (path) { return saved[path] !== local[path].mtime.getTime(); });
        var removed = Object.keys(saved).filter(function (path) { return !local[path]; });
        if (!changed.length && !removed.length && !refusing) return;
        saving = true;
        var copy;
        try {
            copy = database.transaction([STORE], 'readwrite');
            var store = copy.objectStore(STORE);
            changed.forEach(function (path) {
                var stat = local[path];
                var entry = { timestamp: stat.mtime, mode: stat.mode };
                if (!FS.isDir(stat.mode)) entry.contents = FS.readFile(path);
                store.put(entry, path);
            });
            removed.forEach(function (path) { store.delete(path); });
        } catch (error) {
            if (copy) copy.abort();
            return refused(error.name || String(error));
        }
        copy.oncomplete = function () {
            changed.forEach(function (path) { saved[path] = local[path].mtime.getTime(); });
            removed.forEach(function (path) { delete saved[path]; });
            saving = false;
            if (refusing) {
                refusing = false;
                console.log('saved progress: the browser takes the copy again; everything kept meanwhile is saved');
                tell(NOTICE.resumed);
            }
            if (again) {
                again = false;
                save();
            }
        };
        copy.onabort = function () {
            refused(copy.error ? copy.error.name : 'the copy was called off');
        };
    }
    Module.saveDataFolder = save;

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        FS.mkdir(FOLDER);
        addRunDependency('saved progress');
        load(function () { removeRunDependency('saved progress'); });
    });

    // A hidden page may be closed next, and a left one is gone: whatever is in memory goes first.
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') save();
    });
    window.addEventListener('pagehide', save);

    // Asks the browser not to clear the database when it runs short of room.
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function (granted) {
            console.log('saved progress: the browser ' + (granted ? 'keeps' : 'may clear') + ' this page\'s storage when short of room');
        }, function () {});
    }
})();
