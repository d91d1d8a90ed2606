'use strict';
const { io } = require('socket.io-client');
const { RoomServer } = require('../src/RoomServer');
const { DEFAULTS } = require('../src/Settings');
const { Logger } = require('../src/Logger');

const WAIT_MS = 8000;

async function startServer(overrides = {}) {
  const settings = { ...DEFAULTS, port: 0, logLevel: 'silent', ...overrides };
  const server = new RoomServer(settings, new Logger(settings.logLevel));
  await server.start();
  server.url = `http://${server.address}`;
  return server;
}

// A socket.io-client that keeps every server event in arrival order, so a test can wait for the next
// one of a kind and also check what came before it.
class TestClient {
  constructor(url, options = {}) {
    this.events = [];
    this.waiters = [];
    this.socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true, ...options });
    this.socket.onAny((event, ...args) => {
      const entry = { event, args, used: false };
      if (event === 'GameplayEvent') {
        try {
          entry.header = JSON.parse(args[0]);
          entry.data = JSON.parse(args[1]);
        } catch {
          entry.header = {}; // enciphered: the test reads args itself
        }
      }
      this.events.push(entry);
      this.check();
    });
    this.socket.on('disconnect', (reason) => {
      this.events.push({ event: 'disconnect', args: [reason], used: false });
      this.check();
    });
  }

  static async connect(url, options) {
    const c = new TestClient(url, options);
    await new Promise((resolve, reject) => {
      c.socket.once('connect', resolve);
      c.socket.once('connect_error', reject);
    });
    return c;
  }

  check() {
    for (const w of [...this.waiters]) {
      const e = this.events.find((x) => !x.used && x.event === w.event && w.pred(x));
      if (e) {
        e.used = true;
        clearTimeout(w.timer);
        this.waiters.splice(this.waiters.indexOf(w), 1);
        w.resolve(e);
      }
    }
  }

  take(event, pred = () => true) {
    return new Promise((resolve, reject) => {
      const w = { event, pred, resolve };
      w.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        const seen = this.events.map((e) => e.event + (e.header ? ':' + e.header.type : '')).join(', ');
        reject(new Error(`no ${event} came; got: ${seen}`));
      }, WAIT_MS);
      this.waiters.push(w);
      this.check();
    });
  }

  gameplay(type, pred = () => true) {
    return this.take('GameplayEvent', (e) => e.header.type === type && pred(e));
  }

  players(count, pred = () => true) {
    return this.gameplay('PlayersUpdated', (e) => e.data.players.length === count && pred(e.data.players)).then((e) => e.data.players);
  }

  received(type) {
    return this.events.filter((e) => e.event === 'GameplayEvent' && (!type || e.header.type === type));
  }

  emitJson(event, value) {
    this.socket.emit(event, typeof value === 'string' ? value : JSON.stringify(value));
  }

  findAndJoin(userId, type = 'Development') {
    this.userId = userId;
    this.emitJson('FindAndJoinRoom', { config: { type, password: '', private: false }, userConfig: { userId, name: 'N' + userId } });
  }

  hostRoom(userId, config = {}) {
    this.userId = userId;
    this.emitJson('HostRoom', { config: { type: 'Development', password: '', private: false, ...config }, userConfig: { userId, name: 'N' + userId } });
  }

  joinRoom(userId, serverId, password = '') {
    this.userId = userId;
    this.emitJson('JoinRoom', { serverId, password, userConfig: { userId, name: 'N' + userId } });
  }

  async joined() {
    const e = await this.take('JoinedRoom');
    this.room = JSON.parse(e.args[0]);
    return this.room;
  }

  sync(dataType, target, data) {
    this.emitJson('GameplayEvent', { dataType, data: { target, data }, type: 'SyncData' });
  }

  setParams(map) {
    this.emitJson('GameplayEvent', { dataType: null, data: map, type: 'RoomParameters' });
  }

  lock(serverId = this.room.id) {
    this.emitJson('SetRoomJoinStatus', { serverId, userId: this.userId, status: true });
  }

  close() {
    this.socket.disconnect();
  }
}

// Two players in one room, both having seen the full player list.
async function pair(url, a = 'alice', b = 'bob', urlB = url, type = 'Development') {
  const first = await TestClient.connect(url);
  first.findAndJoin(a, type);
  await first.joined();
  await first.players(1);
  const second = await TestClient.connect(urlB);
  second.findAndJoin(b, type);
  await second.joined();
  await Promise.all([first.players(2), second.players(2)]);
  return [first, second];
}

module.exports = { startServer, TestClient, pair };
