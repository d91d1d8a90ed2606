'use strict';
const { roomInfoOf } = require('./MemoryRegistry');

// The room registry shared by every process over one Redis. Each decision that must not race
// (take a seat, find-or-make a room) is one Lua script, so two processes never fill one seat twice
// and two lone searchers never make two rooms. A process keeps a heartbeat key; rooms of a process
// whose heartbeat has gone are skipped by searches and lists.
const SEAT_OK = `
local function alive(prefix, home) return redis.call('EXISTS', prefix .. 'node:' .. home) == 1 end
`;

const FIND_OR_CREATE = SEAT_OK + `
local prefix, node, rtype, max = ARGV[1], ARGV[2], ARGV[3], tonumber(ARGV[4])
local open = prefix .. 'open:' .. rtype
for _, id in ipairs(redis.call('ZRANGE', open, 0, 63)) do
  local key = prefix .. 'room:' .. id
  local r = redis.call('HMGET', key, 'seats', 'max', 'locked', 'home')
  if not r[1] or r[3] == '1' or tonumber(r[1]) >= tonumber(r[2]) then
    redis.call('ZREM', open, id)
  elseif alive(prefix, r[4]) then
    local seats = redis.call('HINCRBY', key, 'seats', 1)
    if seats >= tonumber(r[2]) then redis.call('ZREM', open, id) end
    return {id, r[4], 0}
  end
end
local id = redis.call('INCR', prefix .. 'nextId')
redis.call('HSET', prefix .. 'room:' .. id, 'id', id, 'type', rtype, 'max', max, 'seats', 1, 'locked', 0, 'home', node, 'listed', 1)
redis.call('ZADD', prefix .. 'listed', id, id)
if max > 1 then redis.call('ZADD', open, id, id) end
return {tostring(id), node, 1}
`;

const CREATE = `
local prefix, node, rtype, max, listed = ARGV[1], ARGV[2], ARGV[3], tonumber(ARGV[4]), ARGV[5]
local id = redis.call('INCR', prefix .. 'nextId')
redis.call('HSET', prefix .. 'room:' .. id, 'id', id, 'type', rtype, 'max', max, 'seats', 1, 'locked', 0, 'home', node, 'listed', listed)
if listed == '1' then
  redis.call('ZADD', prefix .. 'listed', id, id)
  if max > 1 then redis.call('ZADD', prefix .. 'open:' .. rtype, id, id) end
end
return id
`;

const RESERVE = SEAT_OK + `
local prefix, id = ARGV[1], ARGV[2]
local key = prefix .. 'room:' .. id
local r = redis.call('HMGET', key, 'seats', 'max', 'locked', 'home', 'type')
if not r[1] or not alive(prefix, r[4]) then return {'err', 'Room not found'} end
if r[3] == '1' then return {'err', 'Room is closed'} end
if tonumber(r[1]) >= tonumber(r[2]) then return {'err', 'Room is full'} end
local seats = redis.call('HINCRBY', key, 'seats', 1)
if seats >= tonumber(r[2]) then redis.call('ZREM', prefix .. 'open:' .. r[5], id) end
return {'ok', r[4]}
`;

const RELEASE = `
local prefix, id = ARGV[1], ARGV[2]
local key = prefix .. 'room:' .. id
local r = redis.call('HMGET', key, 'seats', 'locked', 'type', 'listed')
if not r[1] then return 0 end
local seats = redis.call('HINCRBY', key, 'seats', -1)
if seats <= 0 then
  redis.call('DEL', key)
  redis.call('ZREM', prefix .. 'listed', id)
  redis.call('ZREM', prefix .. 'open:' .. r[3], id)
elseif r[2] ~= '1' and r[4] == '1' then
  redis.call('ZADD', prefix .. 'open:' .. r[3], id, id)
end
return seats
`;

const LOCK = `
local prefix, id = ARGV[1], ARGV[2]
local key = prefix .. 'room:' .. id
local rtype = redis.call('HGET', key, 'type')
if not rtype then return 0 end
redis.call('HSET', key, 'locked', 1)
redis.call('ZREM', prefix .. 'open:' .. rtype, id)
return 1
`;

const REMOVE = `
local prefix, id = ARGV[1], ARGV[2]
local key = prefix .. 'room:' .. id
local rtype = redis.call('HGET', key, 'type')
redis.call('DEL', key)
redis.call('ZREM', prefix .. 'listed', id)
if rtype then redis.call('ZREM', prefix .. 'open:' .. rtype, id) end
return 1
`;

class RedisRegistry {
  constructor(client, { prefix, maxPlayers, node, heartbeatMs = 3000 }) {
    this.client = client;
    this.prefix = prefix;
    this.maxPlayers = maxPlayers;
    this.node = node;
    this.heartbeatMs = heartbeatMs;
  }

  async start() {
    await this.beat();
    this.timer = setInterval(() => this.beat().catch(() => {}), this.heartbeatMs);
    this.timer.unref();
  }

  beat() {
    return this.client.set(this.prefix + 'node:' + this.node, '1', { PX: this.heartbeatMs * 3 });
  }

  run(script, ...args) {
    return this.client.eval(script, { arguments: [this.prefix, ...args.map(String)] });
  }

  async findOrCreate(type, node) {
    const [id, home, created] = await this.run(FIND_OR_CREATE, node, type, this.maxPlayers);
    return { id: Number(id), home, created: created === 1 };
  }

  async create({ type, listed }, node) {
    return Number(await this.run(CREATE, node, type, this.maxPlayers, listed ? 1 : 0));
  }

  async reserve(id) {
    const [status, value] = await this.run(RESERVE, id);
    return status === 'ok' ? { home: value } : { error: value };
  }

  async release(id) { await this.run(RELEASE, id); }
  async lock(id) { await this.run(LOCK, id); }
  async remove(id) { await this.run(REMOVE, id); }

  async home(id) {
    return (await this.client.hGet(this.prefix + 'room:' + id, 'home')) ?? null;
  }

  async list() {
    const ids = await this.client.zRange(this.prefix + 'listed', 0, 199);
    const rooms = [];
    for (const id of ids) {
      const r = await this.client.hGetAll(this.prefix + 'room:' + id);
      if (!r.id || !(await this.client.exists(this.prefix + 'node:' + r.home))) continue;
      rooms.push(roomInfoOf({ id: Number(r.id), type: r.type, seats: Number(r.seats), max: Number(r.max), locked: r.locked === '1' }));
    }
    return rooms;
  }

  async close() {
    clearInterval(this.timer);
    await this.client.del(this.prefix + 'node:' + this.node).catch(() => {});
  }
}

module.exports = { RedisRegistry };
