// The page's offline copy: every file of one build, kept under a cache named after that build, so a
// second visit starts and plays with no network, and a new build, once installed, replaces the old
// copy whole. The build fills in its name and its files (tools/web/finish.py).
var CACHE = 'pixelbricks-@BUILD@';
var FILES = @FILES@;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: 'reload' }); }));
    }).then(function () {
        return self.skipWaiting();
    }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.indexOf('pixelbricks-') === 0 && name !== CACHE;
        }).map(function (name) {
            return caches.delete(name);
        }));
    }).then(function () {
        return self.clients.claim();
    }));
});

// The build's files come from the copy; the page's address may carry ?arg= words. Anything else
// goes to the network as usual.
self.addEventListener('fetch', function (event) {
    if (event.request.method !== 'GET') return;
    var url = new URL(event.request.url);
    if (url.origin !== self.location.origin) return;
    event.respondWith(caches.open(CACHE).then(function (cache) {
        return cache.match(event.request, { ignoreSearch: true }).then(function (copy) {
            return copy || fetch(event.request);
        });
    }));
});
