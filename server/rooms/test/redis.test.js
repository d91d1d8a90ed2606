'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, TestClient } = require('./helpers');
const { startRedis, hasRedis } = require('./redisServer');

test('two processes over one Redis', { skip: !hasRedis && 'redis-server is not installed' }, async (t) => {
  const redis = await startRedis();
  const a = await startServer({ redis: redis.url });
  const b = await startServer({ redis: redis.url });
  const clients = [];
  t.after(async () => { clients.forEach((c) => c.close()); await a.stop(); await b.stop(); await redis.stop(); });
  const connect = async (server) => { const c = await TestClient.connect(server.url); clients.push(c); return c; };

  await t.test('a search on one process finds the room made on the other; events relay both ways in one order', async () => {
    const p = await connect(a);
    p.findAndJoin('x-a');
    const room = await p.joined();
    await p.players(1);
    const q = await connect(b);
    q.findAndJoin('x-b');
    assert.equal((await q.joined()).id, room.id);
    const [la, lb] = await Promise.all([p.players(2), q.players(2)]);
    assert.deepEqual(la, lb);
    assert.deepEqual(la.map((x) => [x.id, x.isMaster, x.config.userId]), [[0, true, 'x-a'], [1, false, 'x-b']]);

    q.setParams({ PlayerReady_1: 'cross' });
    for (const c of [p, q]) assert.deepEqual((await c.gameplay('RoomParameters')).data, { PlayerReady_1: 'cross' });
    const n = 40;
    for (let i = 0; i < n; i++) {
      p.sync('CreateUnit', 'All', { unitId: i, from: 'a' });
      q.sync('DamageTarget', i % 2 ? 'All' : 'Others', { attackerId: i, from: 'b' });
    }
    const count = async (c, k) => { for (let i = 0; i < k; i++) await c.gameplay('SyncData'); };
    await Promise.all([count(p, 2 * n), count(q, n + n / 2)]);
    const key = (e) => e.data.data.from + (e.data.data.unitId ?? e.data.data.attackerId);
    const seenByQ = new Set(q.received('SyncData').map(key));
    assert.deepEqual(p.received('SyncData').map(key).filter((k) => seenByQ.has(k)), q.received('SyncData').map(key));
    assert.equal(q.received('SyncData').filter((e) => e.data.data.from === 'b').length, n / 2, 'Others skips the sender across processes');
  });

  await t.test('join by id, lock and leave across processes', async () => {
    const h = await connect(b);
    h.hostRoom('y-a', { type: 'cross' });
    const room = await h.joined();
    const j = await connect(a);
    j.emitJson('FindRooms', {});
    assert.ok(JSON.parse((await j.take('FindRooms')).args[0]).some((r) => r.id === room.id && r.connected === 1));
    j.joinRoom('y-b', room.id);
    await j.joined();
    await h.players(2);
    h.lock();
    const late = await connect(a);
    let refusal;
    for (let i = 0; i < 50 && refusal !== 'Room is closed'; i++) {
      late.joinRoom('y-c', room.id);
      refusal = (await late.take('JoinRoomFailed')).args[0];
    }
    assert.equal(refusal, 'Room is closed');
    j.close();
    assert.deepEqual((await h.players(1)).map((x) => x.config.userId), ['y-a'], 'a drop on the other process reaches the room');
  });

  await t.test('a stopping process tells the opponents on the other one', async () => {
    const c = await startServer({ redis: redis.url });
    const p = await connect(c);
    p.hostRoom('z-a', { type: 'stop' });
    const room = await p.joined();
    const q = await connect(b);
    q.joinRoom('z-b', room.id);
    await q.joined();
    await q.players(2);
    await c.stop();
    await q.take('LeftRoom');
    q.emitJson('FindRooms', {});
    assert.ok(!JSON.parse((await q.take('FindRooms')).args[0]).some((r) => r.id === room.id), 'its rooms leave the registry');
  });
});
