'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, TestClient, pair } = require('./helpers');

test('back into a running match', async (t) => {
  const server = await startServer({ graceSeconds: 1 });
  const clients = [];
  t.after(async () => { clients.forEach((c) => c.close()); await server.stop(); });

  async function startedMatch(type) {
    const [a, b] = await pair(server.url, `${type}-a`, `${type}-b`, server.url, type);
    clients.push(a, b);
    a.lock();
    a.seat = JSON.parse((await a.take('Seat')).args[0]);
    // Something relayed after the lock proves the lock was applied before the drop that follows.
    a.sync('CreateUnit', 'All', { unitId: 0 });
    await Promise.all([a.gameplay('SyncData'), b.gameplay('SyncData')]);
    return [a, b];
  }

  async function returnAs(old, received) {
    const c = await TestClient.connect(server.url);
    clients.push(c);
    c.emitJson('ReturnToRoom', { roomId: old.room.id, token: old.seat.token, received });
    return c;
  }

  await t.test('within the window the seat is kept and every missed event arrives in order', async () => {
    const [a, b] = await startedMatch('back');
    for (let i = 1; i <= 3; i++) b.sync('DamageTarget', 'Others', { attackerId: i });
    for (let i = 1; i <= 3; i++) await a.gameplay('SyncData', (e) => e.data.data.attackerId === i);
    const received = a.received().length;
    a.close();
    const notice = await b.gameplay('PlayerDisconnected');
    assert.deepEqual(notice.header, { type: 'PlayerDisconnected', dataType: 'Reconnecting' });
    assert.deepEqual(notice.data, { id: 0, graceSeconds: 1 });
    assert.deepEqual((await b.players(2, (l) => !l[0].connected)).map((p) => p.connected), [false, true]);
    for (let i = 4; i <= 6; i++) b.sync('DamageTarget', 'All', { attackerId: i });
    for (let i = 4; i <= 6; i++) await b.gameplay('SyncData', (e) => e.data.data.attackerId === i);

    // Say the last two events before the drop never made it: they come again, then the rest.
    const c = await returnAs(a, received - 2);
    const room = await c.joined();
    assert.equal(room.id, a.room.id);
    const seat = JSON.parse((await c.take('Seat')).args[0]);
    assert.equal(seat.id, 0);
    assert.notEqual(seat.token, a.seat.token, 'a used token does not work twice');
    const replay = [];
    for (let i = 0; i < 5; i++) replay.push(await c.gameplay('SyncData'));
    assert.deepEqual(replay.map((e) => e.data.data.attackerId), [2, 3, 4, 5, 6]);
    assert.deepEqual((await c.players(2, (l) => l.every((p) => p.connected))).map((p) => p.config.userId), ['back-a', 'back-b']);
    const order = c.events.map((e) => e.event + (e.header ? ':' + e.header.type : ''));
    assert.deepEqual(order.slice(0, 2), ['JoinedRoom', 'Seat']);
    const back = await b.gameplay('PlayerJoined');
    assert.deepEqual(back.header, { type: 'PlayerJoined', dataType: 'Returned' });
    assert.equal(back.data.id, 0);
    // The match goes on over the new connection.
    c.sync('CreateUnit', 'All', { unitId: 99 });
    await b.gameplay('SyncData', (e) => e.data.data.unitId === 99);
  });

  await t.test('after the window the opponent is told the player left, and the seat is gone', async () => {
    const [a, b] = await startedMatch('late');
    a.close();
    await b.gameplay('PlayerDisconnected');
    const left = await b.players(1);
    assert.deepEqual(left.map((p) => [p.id, p.isMaster, p.config.userId]), [[1, true, 'late-b']]);
    const c = await returnAs(a, 0);
    assert.equal((await c.take('JoinRoomFailed')).args[0], 'Seat not kept');
  });

  await t.test('a return takes the seat from a connection that has not been noticed dead yet', async () => {
    const [a, b] = await startedMatch('twice');
    const c = await returnAs(a, a.received().length);
    await c.joined();
    assert.deepEqual((await a.take('disconnect')).args, ['io server disconnect']);
    b.sync('CreateUnit', 'Others', { unitId: 7 });
    await c.gameplay('SyncData', (e) => e.data.data.unitId === 7);
    assert.equal(b.received('PlayerDisconnected').length, 0, 'the opponent never saw the player away');
  });

  await t.test('returns that cannot be honoured are refused', async () => {
    const [a] = await startedMatch('bad');
    const cases = [
      [{ roomId: a.room.id, token: 'f'.repeat(32), received: 0 }, 'Seat not kept'],
      [{ roomId: a.room.id, token: a.seat.token, received: 10_000 }, 'Cannot resume'],
      [{ roomId: 123456, token: a.seat.token, received: 0 }, 'Seat not kept'],
      [{ roomId: a.room.id, token: a.seat.token }, 'Bad return request'],
    ];
    const c = await TestClient.connect(server.url);
    clients.push(c);
    for (const [req, why] of cases) {
      c.emitJson('ReturnToRoom', req);
      assert.equal((await c.take('JoinRoomFailed')).args[0], why, JSON.stringify(req));
    }
  });
});
