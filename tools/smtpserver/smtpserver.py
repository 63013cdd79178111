#!/usr/bin/python3
"""Mail server for the tests: a real SMTP server (aiosmtpd) on 127.0.0.1.

It prints "READY <port>" once it listens, then serves until it is killed.
Everything a client writes is kept byte for byte in <outdir>/wire-<n>.log,
one file per connection (what came through TLS as it was before the
encryption). Every command the server takes is logged in
<outdir>/session-<n>.log, one line each with how it came: "plain EHLO",
"plain STARTTLS", "tls EHLO", "tls AUTH" ... Every accepted mail is parsed
with Python's email package into <outdir>/mail-<n>.json:

    {"mail_from": "ups@example.org", "rcpt_tos": ["a@example.org"],
     "from_name": "Server room", "from_addr": "ups@example.org",
     "to_addrs": ["a@example.org"],
     "subject": "Vantrel-II:Utility supply fault", "date": "Mon, 5 Jan ...",
     "accept_language": "en,en-us", "html": "Time:...",
     "attachments": [{"filename": "SphUPSAlarm202601.csv", "text": "..."}],
     "raw": "<the message as received>"}

Faults on request:
  --refuse-rcpt ADDR   answer RCPT TO:<ADDR> with a 550 whose text holds "2501"
  --refuse-from ADDR   answer MAIL FROM with a 553
  --forward-rcpt ADDR  accept RCPT TO:<ADDR> with a 251 ("will forward")
  --close-at VERB      drop the connection instead of answering VERB
                       (GREETING drops it before the greeting)
  --silent-at VERB     never answer VERB (GREETING: never greet)
  --greeting-line LINE a line sent before the greeting (repeatable), e.g.
                       "220-Welcome"; with --close-at GREETING it is all
                       the client gets
  --pause-ms N         wait N ms after every reply line, so that the lines
                       of one reply arrive one by one
  --temp-fail VERB[:N] answer the first N (default 1) VERB commands, counted
                       over all connections, with 451 (for RCPT: that
                       recipient only)
  --delay-at VERB:MS   wait MS ms before answering VERB (END: the end of data)
  --flood VERB:SHAPE   instead of answering VERB, send without end: SHAPE
                       "line" is one line that never ends, "lines" endless
                       continuation lines ("250-..."); the bytes it managed
                       to send go to <outdir>/flood-<n>.log
  --odd-digits VERB    send a line whose code is in Arabic-Indic digits
                       ("\u0662\u0665\u0660 ...") before the answer to VERB
  --auth USER:PASSWORD require AUTH LOGIN with these credentials
  --cert FILE --key FILE   TLS from the first byte
  --starttls           with --cert and --key: a plain connection that offers
                       STARTTLS instead, and AUTH only once it is encrypted
  --host ADDR          listen on ADDR instead of 127.0.0.1 (another address
                       of this machine: a server that is not on loopback)
"""

import argparse
import asyncio
import email
import functools
import json
import os
import ssl
import sys
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

VERBS = ("EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT")


def write_json(path, content):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(content, f, ensure_ascii=False, indent=1)
    os.replace(tmp, path)


def describe(envelope):
    raw = envelope.original_content or b""
    msg = BytesParser(policy=policy.default).parsebytes(raw)
    out = {
        "mail_from": envelope.mail_from,
        "rcpt_tos": list(envelope.rcpt_tos),
        "from_name": "",
        "from_addr": "",
        "to_addrs": [],
        "subject": str(msg.get("Subject", "")),
        # The Date header as written, not as the parser would reformat it.
        "date": str(email.message_from_bytes(raw).get("Date", "")),
        "accept_language": str(msg.get("X-Accept-Language", "")),
        "html": "",
        "attachments": [],
        "raw": raw.decode("utf-8", errors="replace"),
    }
    if msg.get("From") is not None and msg["From"].addresses:
        out["from_name"] = msg["From"].addresses[0].display_name
        out["from_addr"] = msg["From"].addresses[0].addr_spec
    if msg.get("To") is not None:
        out["to_addrs"] = [a.addr_spec for a in msg["To"].addresses]
    for part in msg.walk():
        if part.is_multipart():
            continue
        filename = part.get_filename()
        if filename is not None or part.get_content_type() == "application/octet-stream":
            payload = part.get_payload(decode=True) or b""
            out["attachments"].append({"filename": filename or "",
                                       "text": payload.decode("utf-8", errors="replace")})
        elif part.get_content_type() == "text/html":
            payload = part.get_payload(decode=True) or b""
            out["html"] += payload.decode(part.get_content_charset() or "utf-8", errors="replace")
    return out


def verb_options(values):
    # "VERB:VALUE" (or "VERB") -> {VERB: VALUE}
    out = {}
    for v in values:
        verb, _, value = v.partition(":")
        out[verb.upper()] = value
    return out


class Handler:
    def __init__(self, args):
        self.args = args
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.args.refuse_from and address == self.args.refuse_from:
            return "553 5.7.1 Sender address rejected"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.args.refuse_rcpt:
            return "550 5.1.1 <%s>: mailbox unavailable (ticket 2501)" % address
        envelope.rcpt_tos.append(address)
        if address in self.args.forward_rcpt:
            return "251 2.1.5 User not local; will forward"
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        delay = verb_options(self.args.delay_at).get("END")
        if delay:
            await asyncio.sleep(int(delay) / 1000.0)
        self.count += 1
        write_json(os.path.join(self.args.outdir, "mail-%d.json" % self.count), describe(envelope))
        return "250 Message accepted for delivery"


class RecordingSMTP(SMTP):
    connections = 0
    temp_failed = {}

    def __init__(self, args, *a, **kw):
        super().__init__(*a, **kw)
        self.args = args
        RecordingSMTP.connections += 1
        self.number = RecordingSMTP.connections
        self.wire = open(os.path.join(args.outdir, "wire-%d.log" % RecordingSMTP.connections), "ab", buffering=0)
        self.session_log = open(os.path.join(args.outdir, "session-%d.log" % RecordingSMTP.connections), "a",
                                buffering=1, encoding="utf-8")

    def data_received(self, data):
        self.wire.write(data)
        super().data_received(data)

    def log_command(self, verb):
        self.session_log.write("%s %s\n" % ("tls" if self._tls_protocol or self.args.cert and not self.args.starttls
                                             else "plain", verb))

    def connection_lost(self, exc):
        self.wire.close()
        self.session_log.close()
        super().connection_lost(exc)

    async def _flood(self, verb, shape):
        code = b"220" if verb == "GREETING" else b"250"
        if shape == "line":
            self._writer.write(code + b" ")
            chunk = b"x" * 65536
        else:
            chunk = (code + b"-" + b"y" * 60 + b"\r\n") * 1024
        sent = 0
        try:
            while sent < 512 * 1024 * 1024 and not self.transport.is_closing():
                self._writer.write(chunk)
                await self._writer.drain()
                sent += len(chunk)
        except (ConnectionError, OSError):
            pass
        finally:
            # A client that closes cancels this coroutine: the count is
            # written on the way out.
            write_json(os.path.join(self.args.outdir, "flood-%d.log" % self.number), sent)
            self.transport.close()

    async def _fault(self, verb):
        delay = verb_options(self.args.delay_at).get(verb)
        if delay:
            await asyncio.sleep(int(delay) / 1000.0)
        if verb in [v.upper() for v in self.args.odd_digits]:
            await self.push("\u0662\u0665\u0660 odd digits".encode("utf-8"))
        flood = verb_options(self.args.flood).get(verb)
        if flood is not None:
            await self._flood(verb, flood)
            return True
        limit = verb_options(self.args.temp_fail).get(verb)
        if limit is not None:
            done = RecordingSMTP.temp_failed.get(verb, 0)
            if done < int(limit or 1):
                RecordingSMTP.temp_failed[verb] = done + 1
                await self.push("451 4.3.0 Try again later")
                return True
        if self.args.close_at == verb:
            self.transport.close()
            return True
        if self.args.silent_at == verb:
            await asyncio.sleep(3600)
            return True
        return False

    async def push(self, status):
        await super().push(status)
        if self.args.pause_ms:
            await asyncio.sleep(self.args.pause_ms / 1000.0)

    async def _handle_client(self):
        for line in self.args.greeting_line:
            await self.push(line)
        if await self._fault("GREETING"):
            return
        await super()._handle_client()


def add_fault_hooks():
    # One wrapper per verb: the fault, if any, takes the place of the answer.
    for verb in VERBS:
        original = getattr(SMTP, "smtp_" + verb)

        def make(original, verb):
            @functools.wraps(original)
            async def hooked(self, arg):
                self.log_command(verb)
                if await self._fault(verb):
                    return
                return await original(self, arg)
            return hooked

        setattr(RecordingSMTP, "smtp_" + verb, make(original, verb))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--outdir", required=True)
    parser.add_argument("--refuse-rcpt", action="append", default=[])
    parser.add_argument("--refuse-from", default="")
    parser.add_argument("--forward-rcpt", action="append", default=[])
    parser.add_argument("--close-at", default="")
    parser.add_argument("--silent-at", default="")
    parser.add_argument("--greeting-line", action="append", default=[])
    parser.add_argument("--pause-ms", type=int, default=0)
    parser.add_argument("--temp-fail", action="append", default=[])
    parser.add_argument("--delay-at", action="append", default=[])
    parser.add_argument("--flood", action="append", default=[])
    parser.add_argument("--odd-digits", action="append", default=[])
    parser.add_argument("--auth", default="")
    parser.add_argument("--cert", default="")
    parser.add_argument("--key", default="")
    parser.add_argument("--starttls", action="store_true")
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    add_fault_hooks()

    handler = Handler(args)
    kwargs = {"hostname": "mail.test", "auth_require_tls": False}
    if args.auth:
        user, _, password = args.auth.partition(":")

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
                  and auth_data.password == password.encode())
            return AuthResult(success=ok)

        kwargs["authenticator"] = authenticator
        kwargs["auth_required"] = True

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    if args.starttls:
        # Offered in the EHLO reply; a login waits for the encryption, as
        # mail providers have it on their submission port.
        kwargs["tls_context"] = context
        kwargs["auth_require_tls"] = True
        context = None

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        lambda: RecordingSMTP(args, handler, loop=loop, **kwargs), host=args.host, port=0, ssl=context))
    port = server.sockets[0].getsockname()[1]
    print("READY %d" % port, flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
