'use strict';
const { RateLimiter } = require('./RateLimiter');

const EVENTS = new Set(['FindRooms', 'HostRoom', 'FindAndJoinRoom', 'JoinRoom', 'LeaveRoom', 'SetRoomJoinStatus', 'GameplayEvent', 'ReturnToRoom']);
const TEXT_LIMITS = { userId: 128, name: 64, type: 64, password: 128, dataType: 64 };

function text(value, field, optional = false) {
  if (value === undefined || value === null) return optional ? '' : null;
  if (typeof value !== 'string' || value.length > TEXT_LIMITS[field]) return null;
  return value;
}

function userConfigOf(msg) {
  const c = msg.userConfig;
  if (!c || typeof c !== 'object') return null;
  const userId = text(c.userId, 'userId');
  const name = text(c.name, 'name', true);
  return userId && name !== null ? { userId, name } : null;
}

function roomIdOf(value) {
  const id = typeof value === 'string' && /^\d{1,15}$/.test(value) ? Number(value) : value;
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}

// One client connection: checks what it sends (only the room events, within size and rate), keeps
// which room it sits in, and hands room requests to the room's home process. The server alone names
// the sender of a relayed event, so no client can act in a room it is not in or speak for another.
class ClientSession {
  constructor(socket, ctx) {
    this.socket = socket;
    this.ctx = ctx;
    this.log = ctx.log.child({ socket: socket.id });
    this.limiter = new RateLimiter(ctx.settings.rateLimit, ctx.settings.rateBurst);
    this.state = 'idle'; // idle | busy | room
    this.room = null;    // { id, home, seat }
    this.gone = false;
    socket.onAny((event, ...args) => this.receive(event, args));
    socket.on('disconnect', (reason) => this.disconnected(reason));
  }

  receive(event, args) {
    const { settings } = this.ctx;
    if (!this.limiter.take()) {
      if (this.limiter.droppedInWindow === 1) this.log.warn('rate limited', { event: String(event).slice(0, 64) });
      if (this.limiter.droppedInWindow >= settings.floodDisconnect) {
        this.log.warn('flood: connection closed');
        this.socket.disconnect(true);
      }
      return;
    }
    if (!EVENTS.has(event)) return this.log.warn('unknown event', { event: String(event).slice(0, 64) });
    const arg = args[0];
    if (typeof arg === 'string' && arg.length > settings.maxEventBytes) return this.log.warn('event too large', { event, bytes: arg.length });
    const msg = this.ctx.codec.decodeObject(arg);
    if (!msg) return this.refuse(event, 'Malformed request');
    try {
      this['on' + event](msg, arg);
    } catch (e) {
      this.log.error('event failed', { event, error: e.message });
    }
  }

  refuse(event, why) {
    this.log.warn('refused', { event, why });
    if (['HostRoom', 'FindAndJoinRoom', 'JoinRoom', 'ReturnToRoom'].includes(event) && this.state === 'idle') {
      this.socket.emit('JoinRoomFailed', why);
    }
  }

  fail(error) {
    return (e) => {
      this.log.error(error, { error: e.message });
      this.joined({ error: 'Room server unavailable' });
    };
  }

  // --- room requests
  onFindRooms() {
    this.ctx.registry.list().then(
      (rooms) => { if (!this.gone) this.socket.emit('FindRooms', this.ctx.codec.encode(JSON.stringify(rooms))); },
      (e) => this.log.error('room list failed', { error: e.message }),
    );
  }

  roomRequest(event, msg) {
    if (this.state !== 'idle') return this.refuse(event, this.state === 'room' ? 'Already in a room' : 'Busy');
    const userConfig = userConfigOf(msg);
    if (!userConfig) return this.refuse(event, 'Bad player config');
    return userConfig;
  }

  configOf(msg) {
    const c = msg.config;
    if (!c || typeof c !== 'object') return null;
    const type = text(c.type, 'type');
    const password = text(c.password, 'password', true);
    if (!type || password === null || (c.private !== undefined && typeof c.private !== 'boolean')) return null;
    return { type, password, private: c.private === true };
  }

  onHostRoom(msg) {
    const userConfig = this.roomRequest('HostRoom', msg);
    if (!userConfig) return;
    const config = this.configOf(msg);
    if (!config) return this.refuse('HostRoom', 'Bad room config');
    this.state = 'busy';
    const { registry, host, nodeId } = this.ctx;
    const listed = !config.private && !config.password;
    registry.create({ type: config.type, listed }, nodeId).then((roomId) => {
      host.create({ roomId, type: config.type, password: config.password, listed });
      this.join(nodeId, roomId, userConfig, config.password);
    }, this.fail('room creation failed'));
  }

  onFindAndJoinRoom(msg) {
    const userConfig = this.roomRequest('FindAndJoinRoom', msg);
    if (!userConfig) return;
    const config = this.configOf(msg);
    if (!config) return this.refuse('FindAndJoinRoom', 'Bad room config');
    this.state = 'busy';
    const { registry, host, nodeId } = this.ctx;
    registry.findOrCreate(config.type, nodeId).then(({ id, home, created }) => {
      if (created) host.create({ roomId: id, type: config.type, password: '', listed: true });
      this.join(home, id, userConfig, '');
    }, this.fail('room search failed'));
  }

  onJoinRoom(msg) {
    const userConfig = this.roomRequest('JoinRoom', msg);
    if (!userConfig) return;
    const roomId = roomIdOf(msg.serverId);
    const password = text(msg.password, 'password', true);
    if (!roomId || password === null) return this.refuse('JoinRoom', 'Bad room id');
    this.state = 'busy';
    this.ctx.registry.reserve(roomId).then((r) => {
      if (r.error) return this.joined(r);
      this.join(r.home, roomId, userConfig, password);
    }, this.fail('seat reservation failed'));
  }

  onReturnToRoom(msg) {
    if (this.state !== 'idle') return this.refuse('ReturnToRoom', 'Already in a room');
    const roomId = roomIdOf(msg.roomId);
    if (!roomId || typeof msg.token !== 'string' || msg.token.length > 64 || !Number.isSafeInteger(msg.received)) {
      return this.refuse('ReturnToRoom', 'Bad return request');
    }
    this.state = 'busy';
    this.ctx.registry.home(roomId).then((home) => {
      if (!home) return this.joined({ error: 'Seat not kept' });
      const args = { roomId, socketId: this.socket.id, node: this.ctx.nodeId, token: msg.token, received: msg.received };
      this.ctx.cluster.call(home, 'ret', args, (result) => this.joined(result, roomId, home));
    }, this.fail('room lookup failed'));
  }

  join(home, roomId, userConfig, password) {
    const args = { roomId, socketId: this.socket.id, node: this.ctx.nodeId, userConfig, password };
    this.ctx.cluster.call(home, 'join', args, (result) => this.joined(result, roomId, home),
      (late) => { if (late.ok) this.ctx.cluster.send(home, 'leave', { roomId, socketId: this.socket.id }); });
  }

  // Runs before the room's home sends anything else to this connection, so "JoinedRoom" always comes
  // first and the events that follow find the session already in its room.
  joined(result, roomId, home) {
    if (this.gone) {
      if (result.ok) this.ctx.cluster.send(home, 'leave', { roomId, socketId: this.socket.id });
      return;
    }
    if (!result.ok) {
      this.state = 'idle';
      this.log.info('join refused', { room: roomId, why: result.error });
      return this.socket.emit('JoinRoomFailed', result.error);
    }
    this.state = 'room';
    this.room = { id: roomId, home, seat: result.seat };
    const { codec } = this.ctx;
    this.socket.emit('JoinedRoom', codec.encode(JSON.stringify(result.roomInfo)));
    this.socket.emit('Seat', codec.encode(JSON.stringify({ roomId, id: result.seat, token: result.token, graceSeconds: result.graceSeconds })));
  }

  onLeaveRoom() {
    if (this.state !== 'room') return;
    const { id, home } = this.room;
    this.state = 'busy';
    this.ctx.cluster.call(home, 'leave', { roomId: id, socketId: this.socket.id }, () => this.left());
  }

  left() {
    this.state = 'idle';
    this.room = null;
    if (!this.gone) this.socket.emit('LeftRoom', 'left');
  }

  evicted({ silent }) {
    if (this.state !== 'room') return;
    if (silent) {
      this.room = null;
      this.state = 'idle';
      return this.socket.disconnect(true);
    }
    this.left();
  }

  onSetRoomJoinStatus(msg) {
    if (this.state !== 'room') return;
    if (roomIdOf(msg.serverId) !== this.room.id || typeof msg.status !== 'boolean') return this.refuse('SetRoomJoinStatus', 'Not this room');
    this.ctx.cluster.send(this.room.home, 'lock', { roomId: this.room.id, socketId: this.socket.id, status: msg.status });
  }

  onGameplayEvent(msg) {
    if (this.state !== 'room') return;
    const base = { roomId: this.room.id, socketId: this.socket.id };
    if (msg.type === 'SyncData') {
      const dataType = text(msg.dataType, 'dataType');
      const sync = msg.data;
      if (!dataType || !sync || typeof sync !== 'object' || Array.isArray(sync)) return this.refuse('GameplayEvent', 'Bad sync data');
      if (sync.target !== 'All' && sync.target !== 'Others') return this.refuse('GameplayEvent', 'Bad target');
      this.ctx.cluster.send(this.room.home, 'gameplay', { ...base, dataType, dataText: JSON.stringify(sync), others: sync.target === 'Others' });
    } else if (msg.type === 'RoomParameters') {
      const map = msg.data;
      if (!map || typeof map !== 'object' || Array.isArray(map) || Object.keys(map).length > this.ctx.settings.maxParameters) {
        return this.refuse('GameplayEvent', 'Bad room parameters');
      }
      this.ctx.cluster.send(this.room.home, 'params', { ...base, mapText: JSON.stringify(map) });
    } else {
      this.refuse('GameplayEvent', 'Event type not accepted');
    }
  }

  disconnected(reason) {
    this.gone = true;
    this.log.info('disconnected', { reason });
    if (this.state === 'room') this.ctx.cluster.send(this.room.home, 'drop', { roomId: this.room.id, socketId: this.socket.id });
    this.ctx.sessions.delete(this.socket.id);
  }

  // On a stop: leave the room properly so that the opponent is told, then answer when done.
  leaveForStop(done) {
    if (this.state !== 'room') return done();
    this.ctx.cluster.call(this.room.home, 'leave', { roomId: this.room.id, socketId: this.socket.id }, () => {
      this.left();
      done();
    });
  }
}

module.exports = { ClientSession, EVENTS };
