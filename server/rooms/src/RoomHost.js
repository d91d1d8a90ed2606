'use strict';
const crypto = require('node:crypto');
const { Room } = require('./Room');

// The rooms whose home is this process. Every change to a room and every event relayed through it
// happens here, in the order the requests arrive, which is what gives each room one order of events
// for all its members whichever process their connections are on.
class RoomHost {
  constructor({ io, nodeId, registry, codec, settings, log, notify }) {
    this.io = io;
    this.nodeId = nodeId;
    this.registry = registry;
    this.codec = codec;
    this.settings = settings;
    this.log = log;
    this.notify = notify; // (node, op, args): tells the process of a connection about its session
    this.rooms = new Map();
    this.headers = new Map(); // header texts by type and data type: a handful, made once
  }

  create({ roomId, type, password, listed }) {
    const room = new Room({ id: roomId, type, password, listed, max: this.settings.maxPlayers, replayLimit: this.settings.replayLimit });
    this.rooms.set(roomId, room);
    this.log.info('room created', { room: roomId, type });
    return room;
  }

  handle(op, args, reply = () => {}) {
    const handler = this.ops[op];
    if (!handler) return this.log.warn('unknown room operation', { op });
    const room = this.rooms.get(args.roomId);
    if (!room) return this.missingRoom(op, args, reply);
    handler.call(this, room, args, reply);
  }

  // A room just made by another search may be registered a moment before its home has built it.
  missingRoom(op, args, reply, tries = 0) {
    if (op !== 'join' || tries >= 10) {
      if (op === 'join') this.registry.release(args.roomId).catch((e) => this.log.error('release failed', { error: e.message }));
      return reply({ error: 'Room not found' });
    }
    setTimeout(() => {
      const room = this.rooms.get(args.roomId);
      if (room) this.ops.join.call(this, room, args, reply);
      else this.missingRoom(op, args, reply, tries + 1);
    }, 20);
  }

  // --- sending
  // Sockets of this process are written to directly (the relay's hot path); others through the adapter.
  emitTo(players, event, ...texts) {
    let remote = null;
    for (const p of players) {
      if (p.node === this.nodeId) this.io.sockets.sockets.get(p.socketId)?.emit(event, ...texts);
      else (remote ??= []).push(p.socketId);
    }
    if (remote) this.io.to(remote).emit(event, ...texts);
  }

  header(type, dataType) {
    const key = type + '\u0000' + dataType;
    let text = this.headers.get(key);
    if (text === undefined) {
      text = this.codec.encode(JSON.stringify(dataType === undefined ? { type } : { type, dataType }));
      if (this.headers.size < 1000) this.headers.set(key, text);
    }
    return text;
  }

  publish(room, type, dataType, dataText, filter) {
    const header = this.header(type, dataType);
    const data = this.codec.encode(dataText);
    const targets = room.record(header, data, filter);
    if (targets.length) this.emitTo(targets, 'GameplayEvent', header, data);
  }

  publishPlayers(room) {
    this.publish(room, 'PlayersUpdated', 'PlayersUpdated', JSON.stringify(room.playersData()));
  }

  // --- operations
  get ops() {
    return RoomHost.OPS;
  }

  seated(room, player) {
    return { ok: true, roomInfo: room.roomInfo(), seat: player.seat, token: player.token, graceSeconds: this.settings.graceSeconds };
  }

  removePlayer(room, player, why) {
    room.remove(player);
    this.log.info('player left', { room: room.id, seat: player.seat, why });
    this.registry.release(room.id).catch((e) => this.log.error('release failed', { error: e.message }));
    if (room.players.length === 0) {
      this.rooms.delete(room.id);
      this.log.info('room closed', { room: room.id });
    } else {
      this.publishPlayers(room);
    }
  }

  expire(room, player) {
    if (room.seats[player.seat] !== player || player.connected) return;
    this.removePlayer(room, player, 'did not return');
  }

  stop() {
    for (const room of this.rooms.values()) {
      for (const p of room.players) {
        clearTimeout(p.graceTimer);
        if (p.connected) this.notify(p.node, 'evicted', { socketId: p.socketId, roomId: room.id });
      }
      this.registry.remove(room.id).catch(() => {});
    }
    this.rooms.clear();
  }
}

RoomHost.OPS = {
  join(room, { socketId, node, userConfig, password }, reply) {
    const refusal = room.refusal(userConfig.userId, password);
    if (refusal) {
      this.registry.release(room.id).catch((e) => this.log.error('release failed', { error: e.message }));
      return reply({ error: refusal });
    }
    const player = room.add(userConfig, socketId, node);
    this.log.info('player joined', { room: room.id, seat: player.seat });
    reply(this.seated(room, player));
    this.publishPlayers(room);
    if (room.params) this.publish(room, 'RoomParameters', undefined, room.params, (p) => p === player);
  },

  leave(room, { socketId }, reply) {
    const player = room.bySocket(socketId);
    if (player) this.removePlayer(room, player, 'left');
    reply({ ok: true });
  },

  drop(room, { socketId }) {
    const player = room.bySocket(socketId);
    if (!player || !player.connected) return;
    // Seats are kept only in a started match with an opponent: before that the room simply frees the seat.
    if (room.started && this.settings.graceSeconds > 0 && room.players.length > 1) this.awayPlayer(room, player);
    else this.removePlayer(room, player, 'disconnected');
  },

  ret(room, { socketId, node, token, received }, reply) {
    const player = room.byToken(token);
    if (!player) return reply({ error: 'Seat not kept' });
    const missed = room.missed(player, received);
    if (!missed) return reply({ error: 'Cannot resume' });
    if (player.connected && player.socketId !== socketId) {
      // The old connection is dead but not noticed yet: the new one takes the seat.
      this.notify(player.node, 'evicted', { socketId: player.socketId, roomId: room.id, silent: true });
    }
    clearTimeout(player.graceTimer);
    player.graceTimer = null;
    player.connected = true;
    player.socketId = socketId;
    player.node = node;
    player.token = crypto.randomBytes(16).toString('hex');
    this.log.info('player returned', { room: room.id, seat: player.seat, missed: missed.length });
    reply(this.seated(room, player));
    for (const e of missed) this.emitTo([player], 'GameplayEvent', e.header, e.data);
    this.publish(room, 'PlayerJoined', 'Returned', JSON.stringify({
      id: player.seat, isMaster: player.isMaster, config: { userId: player.userId, name: player.name }, roomId: room.id,
    }), (p) => p !== player);
    this.publishPlayers(room);
  },

  lock(room, { socketId, status }) {
    const player = room.bySocket(socketId);
    if (!player || !player.isMaster) return this.log.warn('lock refused', { room: room.id, reason: player ? 'not master' : 'not a member' });
    if (status !== true || room.started) return;
    room.started = true;
    this.registry.lock(room.id).catch((e) => this.log.error('lock failed', { error: e.message }));
    this.log.info('room locked', { room: room.id });
  },

  // A member sends the whole map, but some keys belong to one player: "PlayerReady_N" to seat N
  // and "MatchId" to the master. Those keep their stored value (or stay absent) whatever another
  // member sends, so no player can forge the other's readiness or the match id.
  params(room, { socketId, mapText }) {
    const sender = room.bySocket(socketId);
    if (!sender) return;
    const incoming = JSON.parse(mapText);
    const stored = room.params ? JSON.parse(room.params) : {};
    const mayWrite = (key) => {
      const ready = /^PlayerReady_(\d+)$/.exec(key);
      if (ready) return Number(ready[1]) === sender.seat;
      if (key === 'MatchId') return sender.isMaster;
      return true;
    };
    const merged = {};
    for (const [key, value] of Object.entries(incoming)) {
      if (mayWrite(key)) merged[key] = value;
      else if (key in stored) merged[key] = stored[key];
    }
    for (const [key, value] of Object.entries(stored)) if (!(key in merged) && !mayWrite(key)) merged[key] = value;
    const refused = Object.keys(incoming).filter((key) => !mayWrite(key) && incoming[key] !== stored[key]);
    if (refused.length) this.log.warn('room parameters of another player kept', { room: room.id, keys: refused });
    room.params = JSON.stringify(merged);
    this.publish(room, 'RoomParameters', undefined, room.params);
  },

  gameplay(room, { socketId, dataType, dataText, others }) {
    const sender = room.bySocket(socketId);
    if (!sender) return;
    this.publish(room, 'SyncData', dataType, dataText, others ? (p) => p !== sender : undefined);
  },
};

RoomHost.prototype.awayPlayer = function awayPlayer(room, player) {
  player.connected = false;
  this.log.info('player away', { room: room.id, seat: player.seat, graceSeconds: this.settings.graceSeconds });
  player.graceTimer = setTimeout(() => this.expire(room, player), this.settings.graceSeconds * 1000);
  player.graceTimer.unref?.();
  this.publish(room, 'PlayerDisconnected', 'Reconnecting', JSON.stringify({ id: player.seat, graceSeconds: this.settings.graceSeconds }), (p) => p !== player);
  this.publishPlayers(room);
};

module.exports = { RoomHost };
