"""A small D-Bus client: one connection over a unix socket, method calls and their replies.

Enough for reading a program's accessibility interface from a test without a D-Bus binding
installed: EXTERNAL authentication, the message format, the basic and container types both
ways. Many calls can be sent at once and their replies collected after (one round trip for
all of them, which matters on a loaded machine).
"""

import functools
import os
import socket
import struct
import time

METHOD_CALL, METHOD_RETURN, ERROR = 1, 2, 3
FIXED = {"y": "B", "b": "I", "n": "h", "q": "H", "i": "i", "u": "I", "x": "q", "t": "Q", "d": "d",
         "h": "I"}
ALIGN = dict({c: struct.calcsize(f) for c, f in FIXED.items()}, s=4, o=4, g=1, a=4, v=1)
ALIGN.update({"(": 8, "{": 8})
FIELD_PATH, FIELD_INTERFACE, FIELD_MEMBER, FIELD_ERROR_NAME, FIELD_REPLY_SERIAL = 1, 2, 3, 4, 5
FIELD_DESTINATION, FIELD_SIGNATURE = 6, 8


class DBusError(Exception):
    """An error reply, a broken connection or no reply in time."""


@functools.lru_cache(maxsize=None)
def split_signature(signature):
    """The complete types of a signature: "sa(ii)" gives ["s", "a(ii)"]."""
    types, i = [], 0
    while i < len(signature):
        end = _type_end(signature, i)
        types.append(signature[i:end])
        i = end
    return tuple(types)


def _type_end(signature, i):
    c = signature[i]
    if c == "a":
        return _type_end(signature, i + 1)
    if c in "({":
        close, i = ")" if c == "(" else "}", i + 1
        while signature[i] != close:
            i = _type_end(signature, i)
        return i + 1
    if c not in ALIGN:
        raise DBusError(f"type {c!r} in signature {signature!r} is not supported")
    return i + 1


# ---- marshalling (little endian)

def _pad(buf, n):
    buf.extend(b"\0" * (-len(buf) % n))


def _write(buf, t, value):
    c = t[0]
    _pad(buf, ALIGN[c])
    if c in FIXED:
        buf.extend(struct.pack("<" + FIXED[c], value))
    elif c in "so":
        data = value.encode()
        buf.extend(struct.pack("<I", len(data)) + data + b"\0")
    elif c == "g":
        buf.extend(bytes([len(value)]) + value.encode() + b"\0")
    elif c == "v":
        signature, inner = value
        _write(buf, "g", signature)
        _write(buf, signature, inner)
    elif c == "a":
        at = len(buf)
        buf.extend(b"\0\0\0\0")
        _pad(buf, ALIGN[t[1]])
        start = len(buf)
        for item in (value.items() if t[1] == "{" else value):
            _write(buf, t[1:], item)
        struct.pack_into("<I", buf, at, len(buf) - start)
    else:  # a structure or a dictionary entry
        for member, v in zip(split_signature(t[1:-1]), value):
            _write(buf, member, v)


def marshal(signature, values):
    buf = bytearray()
    for t, v in zip(split_signature(signature), values):
        _write(buf, t, v)
    return bytes(buf)


class _Reader:
    def __init__(self, data, endian):
        self.data, self.endian, self.at = data, endian, 0

    def fixed(self, fmt):
        size = struct.calcsize(fmt)
        self.at += -self.at % size
        (value,) = struct.unpack_from(self.endian + fmt, self.data, self.at)
        self.at += size
        return value

    def read(self, t):
        c = t[0]
        self.at += -self.at % ALIGN[c]
        if c in FIXED:
            value = self.fixed(FIXED[c])
            return bool(value) if c == "b" else value
        if c in "sog":
            n = self.fixed("I") if c != "g" else self.fixed("B")
            text = self.data[self.at:self.at + n].decode()
            self.at += n + 1
            return text
        if c == "v":
            signature = self.read("g")
            return signature, self.read(signature)
        if c == "a":
            end = self.fixed("I")
            self.at += -self.at % ALIGN[t[1]]
            end += self.at
            items = []
            while self.at < end:
                items.append(self.read(t[1:]))
            return dict(items) if t[1] == "{" else items
        return tuple(self.read(member) for member in split_signature(t[1:-1]))


def unmarshal(signature, data, endian="<"):
    reader = _Reader(data, endian)
    return tuple(reader.read(t) for t in split_signature(signature))


# ---- the connection

def _socket_address(address):
    """The first unix socket an address such as "unix:path=/run/bus,guid=..." names."""
    for entry in address.split(";"):
        transport, _, params = entry.partition(":")
        keys = {k: _unescape(v) for k, v in (p.split("=", 1) for p in params.split(",") if "=" in p)}
        if transport == "unix" and "path" in keys:
            return keys["path"]
        if transport == "unix" and "abstract" in keys:
            return "\0" + keys["abstract"]
    raise DBusError(f"no unix socket in the bus address {address!r}")


def _unescape(value):
    out, i = bytearray(), 0
    while i < len(value):
        if value[i] == "%":
            out.append(int(value[i + 1:i + 3], 16))
            i += 3
        else:
            out.extend(value[i].encode())
            i += 1
    return out.decode()


class Connection:
    def __init__(self, address, timeout=30.0):
        self.timeout = timeout
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(_socket_address(address))
        self.incoming, self.outgoing = bytearray(), bytearray()
        self.serial = 0
        self._authenticate()
        self.unique_name = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "Hello")[0]

    def close(self):
        self.sock.close()

    def _authenticate(self):
        uid = str(os.getuid()).encode().hex()
        self.sock.sendall(b"\0AUTH EXTERNAL " + uid.encode() + b"\r\n")
        while b"\r\n" not in self.incoming:
            self._receive()
        line, _, rest = bytes(self.incoming).partition(b"\r\n")
        if not line.startswith(b"OK "):
            raise DBusError(f"the bus refused the authentication: {line.decode(errors='replace')}")
        self.incoming = bytearray(rest)
        self.sock.sendall(b"BEGIN\r\n")

    def _receive(self):
        try:
            data = self.sock.recv(1 << 16)
        except socket.timeout:
            raise DBusError(f"no answer on the bus in {self.timeout} s")
        if not data:
            raise DBusError("the bus closed the connection")
        self.incoming.extend(data)

    def send(self, destination, path, interface, member, signature="", args=()):
        """Queues a method call, sent with the next replies(); returns its serial."""
        self.serial += 1
        body = marshal(signature, args)
        fields = [(FIELD_PATH, ("o", path)), (FIELD_INTERFACE, ("s", interface)), (FIELD_MEMBER, ("s", member)),
                  (FIELD_DESTINATION, ("s", destination))]
        if signature:
            fields.append((FIELD_SIGNATURE, ("g", signature)))
        header = bytearray(marshal("yyyyuua(yv)", (ord("l"), METHOD_CALL, 0, 1, len(body), self.serial, fields)))
        _pad(header, 8)
        self.outgoing.extend(header + body)
        return self.serial

    def _message(self):
        """The next whole message: type, header fields, body."""
        while True:
            if len(self.incoming) >= 16:
                endian = "<" if self.incoming[0] == ord("l") else ">"
                body_length, _, fields_length = struct.unpack_from(endian + "III", self.incoming, 4)
                header_length = 16 + fields_length + (-(16 + fields_length) % 8)
                if len(self.incoming) >= header_length + body_length:
                    break
            self._receive()
        data = bytes(self.incoming[:header_length + body_length])
        del self.incoming[:header_length + body_length]
        _, kind, _, _, _, _, fields = unmarshal("yyyyuua(yv)", data, endian)
        fields = {code: value for code, (_, value) in fields}
        body = unmarshal(fields.get(FIELD_SIGNATURE, ""), data[header_length:], endian)
        return kind, fields, body

    def replies(self, serials):
        """The replies to these calls, in their order: each a tuple of values or a DBusError."""
        self.sock.sendall(self.outgoing)
        self.outgoing.clear()
        wanted, got = set(serials), {}
        deadline = time.monotonic() + self.timeout
        while wanted - got.keys():
            if time.monotonic() > deadline:
                raise DBusError(f"no reply on the bus in {self.timeout} s")
            kind, fields, body = self._message()
            serial = fields.get(FIELD_REPLY_SERIAL)
            if serial not in wanted or kind not in (METHOD_RETURN, ERROR):
                continue  # a signal, or a reply nobody waits for any more
            if kind == ERROR:
                detail = f": {body[0]}" if body and isinstance(body[0], str) else ""
                got[serial] = DBusError(fields.get(FIELD_ERROR_NAME, "error") + detail)
            else:
                got[serial] = body
        return [got[s] for s in serials]

    def call(self, destination, path, interface, member, signature="", args=()):
        """One method call and its reply's values; an error reply raises DBusError."""
        (reply,) = self.replies([self.send(destination, path, interface, member, signature, args)])
        if isinstance(reply, DBusError):
            raise reply
        return reply
