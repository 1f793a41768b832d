"""A loopback proxy in front of the backend stand-in that fills a disk before it forwards the call
that opens an order, so a purchase meets a full disk at the same step in every run (the game waits
for each answer before it goes on).
usage: FillingProxy.py PORT_FILE TARGET_LOG FILLER_PATH"""
import http.client
import http.server
import re
import sys
import time

port_file, target_log, filler = sys.argv[1:4]
target = None


def backend():
    # The run script names the stand-in's address in its log before the game starts.
    global target
    deadline = time.monotonic() + 60
    while target is None:
        with open(target_log, errors="replace") as f:
            m = re.search(r"^run: backend stand-in at http://([^\s/]+)", f.read(), re.M)
        if m:
            target = m.group(1)
        elif time.monotonic() > deadline:
            raise RuntimeError("the stand-in's address never showed in " + target_log)
        else:
            time.sleep(0.05)
    return target


def fill():
    with open(filler, "ab") as f:
        try:
            while True:
                f.write(b"\0" * 65536)
                f.flush()
        except OSError:
            pass


class Forward(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def forward(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else None
        if "/functions/BuyProduct" in self.path:
            fill()
        conn = http.client.HTTPConnection(backend(), timeout=30)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
        conn.request(self.command, self.path, body=body, headers=headers)
        answer = conn.getresponse()
        data = answer.read()
        self.send_response(answer.status)
        for k, v in answer.getheaders():
            if k.lower() not in ("content-length", "connection", "transfer-encoding"):
                self.send_header(k, v)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        conn.close()

    do_GET = do_POST = do_PUT = do_DELETE = forward

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Forward)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os

os.rename(port_file + ".tmp", port_file)
server.serve_forever()
