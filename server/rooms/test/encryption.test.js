'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, TestClient } = require('./helpers');
const { PayloadCodec } = require('../src/PayloadCodec');

const cipher = { encryption: true, cipherKey: 'R6xrlGXZIw5Mlo3DVU9MCCoUaIbAbFGA', cipherIv: 'O18UdC6aylg36KTQ' };

test('the payload cipher: fixed vector, so equal texts give equal cipher texts', () => {
  const codec = new PayloadCodec(cipher);
  const a = codec.encode('{"x":1}');
  assert.equal(a, codec.encode('{"x":1}'));
  assert.notEqual(a, '{"x":1}');
  assert.deepEqual(codec.decodeObject(a), { x: 1 });
  assert.equal(codec.decodeObject('not base64 cipher'), null);
  assert.throws(() => new PayloadCodec({ ...cipher, cipherIv: 'short' }));
});

test('with encryption on, requests and room answers are enciphered; refusals and leaves are plain', async (t) => {
  const server = await startServer({ encryption: true, payloadCipherKey: cipher.cipherKey, payloadCipherIv: cipher.cipherIv });
  const codec = new PayloadCodec(cipher);
  const [a, b] = [await TestClient.connect(server.url), await TestClient.connect(server.url)];
  t.after(async () => { a.close(); b.close(); await server.stop(); });
  const send = (c, event, value) => c.socket.emit(event, codec.encode(JSON.stringify(value)));
  const user = (id) => ({ config: { type: 'Development', password: '', private: false }, userConfig: { userId: id, name: id } });

  a.socket.emit('FindAndJoinRoom', JSON.stringify(user('plain')));
  assert.equal((await a.take('JoinRoomFailed')).args[0], 'Malformed request', 'a plain request is not accepted');
  send(a, 'FindAndJoinRoom', user('e-a'));
  const joined = await a.take('JoinedRoom');
  const room = JSON.parse(codec.decodeText(joined.args[0]));
  assert.equal(room.connected, 1);
  send(b, 'JoinRoom', { serverId: room.id, password: '', userConfig: { userId: 'e-a', name: 'x' } });
  assert.equal((await b.take('JoinRoomFailed')).args[0], 'Already in this room');
  send(b, 'JoinRoom', { serverId: room.id, password: '', userConfig: { userId: 'e-b', name: 'x' } });
  await b.take('JoinedRoom');
  send(b, 'GameplayEvent', { dataType: 'CreateUnit', data: { target: 'Others', data: { unitId: 5 } }, type: 'SyncData' });
  const relayed = await a.take('GameplayEvent', (e) => codec.decodeText(e.args[0]).includes('SyncData'));
  assert.deepEqual(JSON.parse(codec.decodeText(relayed.args[0])), { type: 'SyncData', dataType: 'CreateUnit' });
  assert.deepEqual(JSON.parse(codec.decodeText(relayed.args[1])), { target: 'Others', data: { unitId: 5 } });
  send(b, 'LeaveRoom', {});
  assert.equal((await b.take('LeftRoom')).args[0], 'left');
});
