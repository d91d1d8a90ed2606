'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, TestClient, pair } = require('./helpers');

test('room contract', async (t) => {
  const server = await startServer();
  const clients = [];
  const connect = async () => { const c = await TestClient.connect(server.url); clients.push(c); return c; };
  t.after(async () => { clients.forEach((c) => c.close()); await server.stop(); });

  await t.test('a search makes a room, the second searcher joins it; seats 0 and 1, one master', async () => {
    const a = await connect();
    a.findAndJoin('u-a');
    const roomA = await a.joined();
    assert.deepEqual({ ...roomA, id: 0 }, { id: 0, type: 'Development', connected: 1, maxConnections: 2, isStarted: false });
    const alone = await a.players(1);
    assert.deepEqual(alone, [{ id: 0, isMaster: true, config: { userId: 'u-a', name: 'Nu-a' }, connected: true }]);

    const b = await connect();
    b.findAndJoin('u-b');
    const roomB = await b.joined();
    assert.equal(roomB.id, roomA.id);
    assert.equal(roomB.connected, 2);
    const [listA, listB] = await Promise.all([a.players(2), b.players(2)]);
    assert.deepEqual(listA, listB, 'both members see one order');
    assert.deepEqual(listA.map((p) => [p.id, p.isMaster, p.config.userId]), [[0, true, 'u-a'], [1, false, 'u-b']]);
    // The joiner's first room event comes only after its "JoinedRoom" and its seat.
    const firstB = b.events.findIndex((e) => e.event === 'GameplayEvent');
    assert.ok(b.events.findIndex((e) => e.event === 'JoinedRoom') < firstB);
    assert.ok(b.events.findIndex((e) => e.event === 'Seat') < firstB);
    a.close(); b.close();
  });

  await t.test('room parameters reach every member, the sender too, and a later joiner', async () => {
    const a = await connect();
    a.findAndJoin('p-a', 'params');
    await a.joined();
    a.setParams({ MatchId: 'm-1' });
    assert.deepEqual((await a.gameplay('RoomParameters')).data, { MatchId: 'm-1' });
    const b = await connect();
    b.findAndJoin('p-b', 'params');
    await b.joined();
    assert.deepEqual((await b.gameplay('RoomParameters')).data, { MatchId: 'm-1' });
    b.setParams({ MatchId: 'm-1', PlayerReady_1: 'p-b' });
    for (const c of [a, b]) {
      const e = await c.gameplay('RoomParameters', (x) => 'PlayerReady_1' in x.data);
      assert.equal(e.header.dataType, undefined);
      assert.deepEqual(e.data, { MatchId: 'm-1', PlayerReady_1: 'p-b' });
    }
    a.close(); b.close();
  });

  await t.test("a member cannot set the other player's readiness or, unless master, the match id", async () => {
    const a = await connect();
    a.findAndJoin('o-a', 'owned');
    await a.joined();
    const b = await connect();
    b.findAndJoin('o-b', 'owned');
    await b.joined();
    a.setParams({ MatchId: 'm-7', PlayerReady_0: 'o-a' });
    await b.gameplay('RoomParameters', (x) => 'PlayerReady_0' in x.data);
    // The joiner forges the master's readiness and the match id, drops them, and readies itself.
    b.setParams({ MatchId: 'forged', PlayerReady_0: 'nobody', PlayerReady_1: 'o-b', Note: 'free' });
    for (const c of [a, b]) {
      const e = await c.gameplay('RoomParameters', (x) => 'PlayerReady_1' in x.data);
      assert.deepEqual(e.data, { MatchId: 'm-7', PlayerReady_0: 'o-a', PlayerReady_1: 'o-b', Note: 'free' });
    }
    b.setParams({ Note: 'again' });
    const e = await a.gameplay('RoomParameters', (x) => x.data.Note === 'again');
    assert.deepEqual(e.data, { Note: 'again', MatchId: 'm-7', PlayerReady_0: 'o-a' });
    a.close(); b.close();
  });

  await t.test('sync events go by target, unchanged, in one order for the whole room', async () => {
    const [a, b] = await pair(server.url, 'r-a', 'r-b', server.url, 'relay');
    clients.push(a, b);
    const n = 60;
    for (let i = 0; i < n; i++) {
      a.sync('CreateUnit', i % 3 ? 'All' : 'Others', { unitId: i, from: 'a', position: { x: '1.5', y: '0', z: '-2.25' } });
      b.sync('DamageTarget', i % 2 ? 'All' : 'Others', { attackerId: i, from: 'b', modificator: 0 });
    }
    // Each gets all of the other's events and its own "All" ones back.
    const expectA = [...Array(n).keys()].filter((i) => i % 3).length + n;
    const expectB = n + [...Array(n).keys()].filter((i) => i % 2).length;
    const all = async (c, count) => { for (let i = 0; i < count; i++) await c.gameplay('SyncData'); return c.received('SyncData'); };
    const [gotA, gotB] = await Promise.all([all(a, expectA), all(b, expectB)]);
    a.sync('CreateUnit', 'All', { unitId: -1, from: 'end' });
    await Promise.all([a.gameplay('SyncData', (e) => e.data.data.from === 'end'), b.gameplay('SyncData', (e) => e.data.data.from === 'end')]);
    gotA.push(...a.received('SyncData').slice(gotA.length, -1));
    gotB.push(...b.received('SyncData').slice(gotB.length, -1));
    assert.equal(gotA.length, expectA);
    assert.equal(gotB.length, expectB);
    assert.ok(gotA.every((e) => e.data.target === 'All' || e.data.data.from === 'b'), 'Others never returns to the sender');
    assert.ok(gotB.every((e) => e.data.target === 'All' || e.data.data.from === 'a'));
    const first = gotB.find((e) => e.data.data.from === 'a');
    assert.deepEqual(first.header, { type: 'SyncData', dataType: 'CreateUnit' });
    assert.deepEqual(first.data, { target: 'Others', data: { unitId: 0, from: 'a', position: { x: '1.5', y: '0', z: '-2.25' } } });
    // Each sender's events keep their order, and the events both saw come in the same order on both.
    const key = (e) => e.data.data.from + (e.data.data.unitId ?? e.data.data.attackerId);
    const common = new Set(gotA.map(key).filter((k) => gotB.some((e) => key(e) === k)));
    assert.deepEqual(gotA.map(key).filter((k) => common.has(k)), gotB.map(key).filter((k) => common.has(k)));
    const ownOrder = gotB.filter((e) => e.data.data.from === 'a').map((e) => e.data.data.unitId);
    assert.deepEqual(ownOrder, [...ownOrder].sort((x, y) => x - y));
  });

  await t.test('locking starts the room and closes it to joins; only the master locks', async () => {
    const [a, b] = await pair(server.url, 'l-a', 'l-b', server.url, 'lock');
    clients.push(a, b);
    b.lock(a.room.id); // not the master: ignored
    const probe = await connect();
    probe.emitJson('FindRooms', {});
    const before = JSON.parse((await probe.take('FindRooms')).args[0]).find((r) => r.id === a.room.id);
    assert.equal(before.isStarted, false);
    a.lock();
    // The lock comes over another connection: ask until the list shows it.
    let after;
    for (let i = 0; i < 50 && !after?.isStarted; i++) {
      probe.emitJson('FindRooms', {});
      after = JSON.parse((await probe.take('FindRooms')).args[0]).find((r) => r.id === a.room.id);
    }
    assert.deepEqual(after, { id: a.room.id, type: 'lock', connected: 2, maxConnections: 2, isStarted: true });
    b.emitJson('LeaveRoom', {});
    await b.take('LeftRoom');
    await a.players(1);
    probe.joinRoom('l-c', a.room.id);
    assert.equal((await probe.take('JoinRoomFailed')).args[0], 'Room is closed');
  });

  await t.test('a full room refuses a join by id; a search then makes a new room', async () => {
    const [a] = await pair(server.url, 'f-a', 'f-b', server.url, 'full');
    clients.push(a);
    const c = await connect();
    c.joinRoom('f-c', a.room.id);
    assert.equal((await c.take('JoinRoomFailed')).args[0], 'Room is full');
    c.findAndJoin('f-c', 'full');
    assert.notEqual((await c.joined()).id, a.room.id);
  });

  await t.test('leave and disconnect free the seat and tell the peer; the one who stays is master', async () => {
    for (const how of ['leave', 'disconnect']) {
      const [a, b] = await pair(server.url, `${how}-a`, `${how}-b`, server.url, how);
      clients.push(a, b);
      if (how === 'leave') {
        a.emitJson('LeaveRoom', {});
        await a.take('LeftRoom');
      } else {
        a.close();
      }
      const left = await b.players(1);
      assert.deepEqual(left.map((p) => [p.id, p.isMaster, p.config.userId]), [[1, true, `${how}-b`]], how);
      // The freed seat 0 is taken by the next joiner; the master stays the one who was there.
      const c = await connect();
      c.joinRoom(`${how}-c`, b.room.id);
      await c.joined();
      const list = await c.players(2);
      assert.deepEqual(list.map((p) => [p.id, p.isMaster]), [[0, false], [1, true]], how);
    }
  });

  await t.test('join by id: hosted rooms, passwords and private rooms', async () => {
    const h = await connect();
    h.hostRoom('h-a', { password: 'pw', private: true });
    const room = await h.joined();
    const c = await connect();
    c.emitJson('FindRooms', {});
    assert.ok(!JSON.parse((await c.take('FindRooms')).args[0]).some((r) => r.id === room.id), 'private rooms are not listed');
    const cases = [
      [{ serverId: room.id, password: 'nope' }, 'Wrong password'],
      [{ serverId: 999999, password: '' }, 'Room not found'],
      [{ serverId: 'x', password: '' }, 'Bad room id'],
    ];
    for (const [req, why] of cases) {
      c.emitJson('JoinRoom', { ...req, userConfig: { userId: 'h-b', name: 'B' } });
      assert.equal((await c.take('JoinRoomFailed')).args[0], why, JSON.stringify(req));
    }
    c.joinRoom('h-a', room.id, 'pw');
    assert.equal((await c.take('JoinRoomFailed')).args[0], 'Already in this room', 'one user holds one seat');
    c.joinRoom('h-b', room.id, 'pw');
    assert.equal((await c.joined()).id, room.id);
    assert.deepEqual((await h.players(2)).map((p) => p.config.userId), ['h-a', 'h-b']);
  });
});
