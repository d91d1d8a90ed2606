"""The same test server as sio_server.js on python-socketio (Debian's python3-socketio, an
independent implementation of the protocol) over aiohttp: loopback, a free port printed on the first
line, short heartbeats."""
import asyncio
import json
import os
import signal
import sys

import socketio
from aiohttp import web

ping_interval = float(os.environ.get("SIO_PING_INTERVAL", "300")) / 1000
ping_timeout = float(os.environ.get("SIO_PING_TIMEOUT", "800")) / 1000
sio = socketio.AsyncServer(async_mode="aiohttp", ping_interval=ping_interval, ping_timeout=ping_timeout,
                           cors_allowed_origins="*")
app = web.Application()
sio.attach(app)
connections = 0


@sio.event
async def connect(sid, environ, auth=None):
    global connections
    connections += 1


@sio.on("echo")
async def echo(sid, *args):
    await sio.emit("echo", tuple(args), to=sid)


@sio.on("ack")
async def ack(sid, *args):
    return args


@sio.on("askAck")
async def ask_ack(sid, text):
    async def answered(*answer):
        await sio.emit("answered", tuple(answer), to=sid)

    def callback(*answer):
        asyncio.ensure_future(answered(*answer))

    await sio.emit("question", text, to=sid, callback=callback)


@sio.on("dropMe")
async def drop_me(sid):
    await sio.eio.disconnect(sio.manager.eio_sid_from_sid(sid, "/"))


@sio.on("kickMe")
async def kick_me(sid):
    await sio.disconnect(sid)


@sio.on("count")
async def count(sid):
    await sio.emit("count", connections, to=sid)


@sio.on("HostRoom")
async def host_room(sid, text):
    try:
        if json.loads(text)["config"]["type"] == "Garbage":
            await sio.emit("JoinedRoom", '{"id":', to=sid)
    except (ValueError, KeyError, TypeError):
        pass
    info = {"id": 1, "type": "Development", "connected": 1, "maxConnections": 2, "isStarted": False}
    await sio.emit("JoinedRoom", json.dumps(info), to=sid)


@sio.on("LeaveRoom")
async def leave_room(sid, text):
    await sio.emit("LeftRoom", "left", to=sid)


@sio.on("FindRooms")
async def find_rooms(sid, text):
    await sio.emit("FindRooms", "[]", to=sid)


@sio.on("GameplayEvent")
async def gameplay_event(sid, text):
    try:
        msg = json.loads(text)
    except ValueError:
        return
    if msg.get("dataType") == "Say":
        for event, *args in msg["data"]:
            await sio.emit(event, tuple(args), to=sid)
        return
    if msg.get("dataType") == "Drop":
        await sio.eio.disconnect(sio.manager.eio_sid_from_sid(sid, "/"))
        return
    header = json.dumps({"type": msg.get("type"), "dataType": msg.get("dataType")})
    await sio.emit("GameplayEvent", (header, json.dumps(msg.get("data"))), to=sid)


async def main():
    runner = web.AppRunner(app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", 0)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    print(port, flush=True)
    stop = asyncio.Event()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set)
    await stop.wait()
    await runner.cleanup()


if __name__ == "__main__":
    asyncio.run(main())
    sys.exit(0)
