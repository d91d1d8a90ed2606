'use strict';
const http = require('node:http');
const crypto = require('node:crypto');
const { Server } = require('socket.io');
const { Logger } = require('./Logger');
const { PayloadCodec } = require('./PayloadCodec');
const { MemoryRegistry } = require('./MemoryRegistry');
const { RedisRegistry } = require('./RedisRegistry');
const { RoomHost } = require('./RoomHost');
const { Cluster } = require('./Cluster');
const { ClientSession } = require('./ClientSession');

// The room server: an HTTP server carrying Socket.IO and the health endpoint, the rooms held here,
// and, with Redis, the shared registry and the adapter that reaches the other processes.
class RoomServer {
  constructor(settings, log = new Logger(settings.logLevel)) {
    // The replay log numbers events for two players at most.
    if (!(settings.maxPlayers >= 1 && settings.maxPlayers <= 2)) throw new Error('--max-players must be 1 or 2');
    this.settings = settings;
    this.nodeId = crypto.randomBytes(6).toString('hex');
    this.log = log.child({ node: this.nodeId });
    this.codec = new PayloadCodec({ encryption: settings.encryption, cipherKey: settings.payloadCipherKey, cipherIv: settings.payloadCipherIv });
    this.sessions = new Map();
    this.stopping = false;
    this.redisClients = [];
  }

  async start() {
    const s = this.settings;
    this.http = http.createServer((req, res) => this.httpRequest(req, res));
    this.io = new Server(this.http, {
      maxHttpBufferSize: s.maxPayloadBytes,
      pingInterval: s.pingIntervalMs,
      pingTimeout: s.pingTimeoutMs,
      serveClient: false,
    });
    if (s.redis) await this.connectRedis();
    else this.registry = new MemoryRegistry(s.maxPlayers);
    this.host = new RoomHost({
      io: this.io, nodeId: this.nodeId, registry: this.registry, codec: this.codec, settings: s, log: this.log,
      notify: (node, op, args) => this.cluster.notify(node, op, args),
    });
    this.cluster = new Cluster({ io: this.io, nodeId: this.nodeId, host: this.host, log: this.log });
    this.cluster.onSession('evicted', (args) => this.sessions.get(args.socketId)?.evicted(args));
    const ctx = { settings: s, codec: this.codec, registry: this.registry, host: this.host, cluster: this.cluster, nodeId: this.nodeId, log: this.log, sessions: this.sessions };
    this.io.use((socket, next) => next(this.stopping ? new Error('Server stopping') : undefined));
    this.io.on('connection', (socket) => {
      this.sessions.set(socket.id, new ClientSession(socket, ctx));
      this.log.debug('connected', { socket: socket.id });
    });
    await new Promise((resolve, reject) => {
      this.http.once('error', reject);
      this.http.listen(s.port, s.host, resolve);
    });
    const { address, port } = this.http.address();
    this.address = `${address}:${port}`;
    this.port = port;
    this.log.info('room server started', { address: this.address, redis: Boolean(s.redis) });
    return this;
  }

  async connectRedis() {
    const { createClient } = require('redis');
    const { createAdapter } = require('@socket.io/redis-adapter');
    const onError = (e) => this.log.error('redis error', { error: e.message });
    const pub = createClient({ url: this.settings.redis });
    const sub = pub.duplicate();
    const reg = pub.duplicate();
    for (const c of [pub, sub, reg]) {
      c.on('error', onError);
      this.redisClients.push(c);
    }
    await Promise.all([pub.connect(), sub.connect(), reg.connect()]);
    this.io.adapter(createAdapter(pub, sub, { key: this.settings.redisPrefix + 'io' }));
    this.registry = new RedisRegistry(reg, { prefix: this.settings.redisPrefix, maxPlayers: this.settings.maxPlayers, node: this.nodeId });
    await this.registry.start();
  }

  httpRequest(req, res) {
    if (req.method === 'GET' && req.url.split('?')[0] === '/health') {
      const body = JSON.stringify({
        status: this.stopping ? 'stopping' : 'ok', node: this.nodeId, rooms: this.host?.rooms.size ?? 0,
        connections: this.sessions.size, redis: Boolean(this.settings.redis),
        memory: { rss: process.memoryUsage().rss, heapUsed: process.memoryUsage().heapUsed },
      });
      res.writeHead(this.stopping ? 503 : 200, { 'content-type': 'application/json' });
      return res.end(body);
    }
    res.writeHead(404, { 'content-type': 'application/json' });
    res.end('{"error":"not found"}');
  }

  // Stop taking connections, let everyone in a room leave it properly (opponents elsewhere are told,
  // rooms held here tell their members), then close connections and Redis.
  async stop() {
    if (this.stopping) return this.stopped;
    this.stopping = true;
    this.stopped = (async () => {
      this.log.info('stopping');
      this.http.close();
      const leaves = [...this.sessions.values()].map((session) => new Promise((resolve) => session.leaveForStop(resolve)));
      const timeout = new Promise((resolve) => setTimeout(resolve, this.settings.stopTimeoutMs).unref());
      await Promise.race([Promise.all(leaves), timeout]);
      this.host.stop();
      await new Promise((resolve) => setImmediate(resolve));
      await new Promise((resolve) => this.io.close(() => resolve()));
      await this.registry.close();
      await Promise.all(this.redisClients.map((c) => c.quit().catch(() => c.disconnect())));
      this.log.info('stopped');
    })();
    return this.stopped;
  }
}

module.exports = { RoomServer };
