#!/usr/bin/python3
"""`make web-serve`: serves the web build on 127.0.0.1 as a web host should: each file with its
type, and the precompressed .br or .gz copy beside it with Content-Encoding when the browser takes
it. Nothing is cached by the browser without asking again, so a new build shows at the next load
(the page's service worker keeps the offline copy).

    tools/web/serve.py DIR [PORT]      (PORT 0: any free port; the first line says which)
"""

import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
ENCODINGS = ((".br", "br"), (".gz", "gzip"))


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        for suffix, encoding in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path + suffix, path, encoding)
        return self.send_file(path, path, None)

    def send_file(self, real, shown, encoding):
        body = open(real, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(shown)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return body

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=sys.argv[1]))
    print(f"serving {sys.argv[1]} on http://127.0.0.1:{server.server_address[1]}/{'pixelbricks.html'}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
