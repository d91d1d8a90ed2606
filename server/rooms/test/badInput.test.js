'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, TestClient, pair } = require('./helpers');

test('a room server that does not trust its clients', async (t) => {
  const server = await startServer({ maxEventBytes: 1024, maxPayloadBytes: 4096, rateLimit: 50, rateBurst: 50, floodDisconnect: 200 });
  const clients = [];
  const connect = async () => { const c = await TestClient.connect(server.url); clients.push(c); return c; };
  t.after(async () => { clients.forEach((c) => c.close()); await server.stop(); });

  // The server still pairs two new players: nothing before took it down or left a room behind.
  async function stillServes(type) {
    const [a, b] = await pair(server.url, type + '-a', type + '-b', server.url, type);
    clients.push(a, b);
    a.sync('CreateUnit', 'Others', { unitId: 1 });
    await b.gameplay('SyncData');
  }

  async function roomsOfType(type) {
    const c = await connect();
    c.emitJson('FindRooms', {});
    const rooms = JSON.parse((await c.take('FindRooms')).args[0]).filter((r) => r.type === type);
    c.close();
    return rooms;
  }

  await t.test('malformed requests are refused with a reason and the connection stays', async () => {
    const c = await connect();
    const cases = [
      ['FindAndJoinRoom', 'not json', 'Malformed request'],
      ['FindAndJoinRoom', 42, 'Malformed request'],
      ['FindAndJoinRoom', { config: { type: 'x' } }, 'Malformed request'], // an object, not a text
      ['FindAndJoinRoom', '', 'Malformed request'],
      ['FindAndJoinRoom', '[1,2]', 'Malformed request'],
      ['FindAndJoinRoom', '{}', 'Bad player config'],
      ['FindAndJoinRoom', JSON.stringify({ userConfig: { userId: 7 } }), 'Bad player config'],
      ['FindAndJoinRoom', JSON.stringify({ userConfig: { userId: 'u' } }), 'Bad room config'],
      ['HostRoom', JSON.stringify({ config: { type: 'x', private: 'yes' }, userConfig: { userId: 'u' } }), 'Bad room config'],
      ['JoinRoom', JSON.stringify({ serverId: -3, userConfig: { userId: 'u' } }), 'Bad room id'],
      ['JoinRoom', JSON.stringify({ serverId: 1, userConfig: { userId: 'u'.repeat(500) } }), 'Bad player config'],
    ];
    for (const [event, payload, why] of cases) {
      c.socket.emit(event, typeof payload === 'string' || typeof payload === 'number' ? payload : payload);
      assert.equal((await c.take('JoinRoomFailed')).args[0], why, `${event} ${JSON.stringify(payload)}`);
    }
    for (const event of ['NoSuchEvent', 'PlayersUpdated', 'JoinedRoom']) c.emitJson(event, {});
    c.emitJson('LeaveRoom', 'nonsense');
    c.emitJson('GameplayEvent', { type: 'SyncData', dataType: 'CreateUnit', data: { target: 'All', data: {} } });
    c.emitJson('FindRooms', {});
    await c.take('FindRooms');
    assert.ok(c.socket.connected);
    assert.ok(!c.events.some((e) => ['JoinedRoom', 'LeftRoom', 'GameplayEvent'].includes(e.event)), 'nothing happens outside a room');
  });

  await t.test('no client speaks for another or for the server', async () => {
    const [a, b] = await pair(server.url, 'forge-a', 'forge-b', server.url, 'forge');
    clients.push(a, b);
    const forged = [
      { type: 'PlayersUpdated', dataType: 'PlayersUpdated', data: { players: [] } },
      { type: 'PlayerJoined', dataType: 'x', data: { id: 0 } },
      { type: 'SyncData', dataType: 'CreateUnit', data: { target: 'Target', playerId: 1, data: {} } },
      { type: 'SyncData', dataType: 'CreateUnit', data: { target: 'Local', data: {} } },
      { type: 'SyncData', data: { target: 'All', data: {} } },
      { type: 'RoomParameters', data: ['MatchId'] },
    ];
    for (const f of forged) b.emitJson('GameplayEvent', f);
    b.lock(a.room.id); // not the master
    const outsider = await connect();
    outsider.emitJson('SetRoomJoinStatus', { serverId: a.room.id, userId: 'forge-a', status: true });
    outsider.setParams({ MatchId: 'stolen' });
    outsider.sync('CreateUnit', 'All', { unitId: 666 });
    b.sync('CreateUnit', 'All', { unitId: 1 });
    await a.gameplay('SyncData', (e) => e.data.data.unitId === 1);
    assert.deepEqual(a.received().map((e) => e.header.type), ['PlayersUpdated', 'PlayersUpdated', 'SyncData']);
    const c = await connect();
    c.joinRoom('forge-c', a.room.id);
    assert.equal((await c.take('JoinRoomFailed')).args[0], 'Room is full', 'the room was not locked by a non-master');
  });

  await t.test('huge payloads: an oversized event is dropped, an oversized message closes that connection', async () => {
    const [a, b] = await pair(server.url, 'big-a', 'big-b', server.url, 'big');
    clients.push(a, b);
    a.sync('CreateUnit', 'Others', { pad: 'x'.repeat(2000) });
    a.sync('CreateUnit', 'Others', { unitId: 2 });
    const got = await b.gameplay('SyncData');
    assert.equal(got.data.data.unitId, 2, 'the oversized event was not relayed');
    a.sync('CreateUnit', 'Others', { pad: 'x'.repeat(100_000) });
    assert.deepEqual((await a.take('disconnect')).args, ['transport close']);
    assert.equal((await b.players(1)).length, 1, 'the peer is told');
    await stillServes('after-big');
  });

  await t.test('a flood is cut off and the peer gets no more than the limit allows', async () => {
    const [a, b] = await pair(server.url, 'flood-a', 'flood-b', server.url, 'flood');
    clients.push(a, b);
    for (let i = 0; i < 3000; i++) a.sync('DamageTarget', 'Others', { attackerId: i });
    await a.take('disconnect');
    await b.players(1);
    const relayed = b.received('SyncData').length;
    assert.ok(relayed >= 50 && relayed < 400, `relayed ${relayed} of 3000`);
    await stillServes('after-flood');
  });

  await t.test('connections that vanish at any stage leave no room behind', async () => {
    const stages = [
      (c) => c.findAndJoin('v1', 'vanish'),
      (c) => c.hostRoom('v2', { type: 'vanish' }),
      async (c) => { c.findAndJoin('v3', 'vanish'); await c.joined(); },
      async (c) => { c.findAndJoin('v4', 'vanish'); await c.joined(); c.emitJson('LeaveRoom', {}); },
      async (c) => { c.findAndJoin('v5', 'vanish'); await c.joined(); c.setParams({ a: 1 }); c.lock(); },
    ];
    for (const stage of stages) {
      const c = await connect();
      await stage(c);
      c.close();
    }
    let rooms = await roomsOfType('vanish');
    for (let i = 0; i < 100 && rooms.length; i++) rooms = await roomsOfType('vanish');
    assert.deepEqual(rooms, []);
    await stillServes('after-vanish');
  });
});
