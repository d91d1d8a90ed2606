'use strict';
// A small official socket.io server for the client's tests: loopback, a free port printed on the
// first line, short heartbeats. Module resolution goes through the room server's packages.
//   echo(...args)           answers "echo" with the same arguments
//   ack(...args, cb)        acknowledges with the same arguments
//   askAck(text)            asks the client "question"(text) with an ack, then emits "answered"(answer...)
//   dropMe                  closes the Engine.IO connection (the client sees a transport close)
//   kickMe                  disconnects the socket from the server side ("io server disconnect")
//   count                   answers "count" with how many connections this server has seen
//   HostRoom / FindRooms / LeaveRoom   minimal room answers for the room client's tests; a HostRoom
//                           whose config type is "Garbage" gets a malformed "JoinedRoom" first
//   GameplayEvent           {"dataType":"Say","data":[[event, ...args], ...]} emits each listed event
//                           back as it is; "Drop" closes the connection; anything else is relayed as a
//                           room server would. With SIO_CIPHER_KEY and SIO_CIPHER_IV set, the texts
//                           the client sends are deciphered first.
const path = require('node:path');
const roomsDir = process.env.LANEFALL_ROOMS_DIR;
const { Server } = require(require.resolve('socket.io', { paths: [path.join(roomsDir, 'node_modules')] }));

const pingInterval = Number(process.env.SIO_PING_INTERVAL || 300);
const pingTimeout = Number(process.env.SIO_PING_TIMEOUT || 800);
const io = new Server({ pingInterval, pingTimeout, cors: { origin: '*' } });
let connections = 0;
const crypto = require('node:crypto');
function decode(text) {
  if (!process.env.SIO_CIPHER_KEY) return text;
  const decipher = crypto.createDecipheriv('aes-256-cbc', Buffer.from(process.env.SIO_CIPHER_KEY), Buffer.from(process.env.SIO_CIPHER_IV));
  return Buffer.concat([decipher.update(Buffer.from(text, 'base64')), decipher.final()]).toString('utf8');
}
function encode(text) {
  if (!process.env.SIO_CIPHER_KEY) return text;
  const cipher = crypto.createCipheriv('aes-256-cbc', Buffer.from(process.env.SIO_CIPHER_KEY), Buffer.from(process.env.SIO_CIPHER_IV));
  return Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]).toString('base64');
}

io.on('connection', (socket) => {
  connections++;
  socket.on('echo', (...args) => socket.emit('echo', ...args));
  socket.on('ack', (...args) => {
    const cb = args.pop();
    if (typeof cb === 'function') cb(...args);
  });
  socket.on('askAck', (text) => socket.emit('question', text, (...answer) => socket.emit('answered', ...answer)));
  socket.on('dropMe', () => socket.conn.close());
  socket.on('kickMe', () => socket.disconnect(true));
  socket.on('count', () => socket.emit('count', connections));
  socket.on('HostRoom', (text) => {
    let garbage = false;
    try {
      garbage = JSON.parse(decode(text)).config.type === 'Garbage';
    } catch {}
    if (garbage) socket.emit('JoinedRoom', '{"id":');
    socket.emit('JoinedRoom', encode(JSON.stringify({ id: 1, type: 'Development', connected: 1, maxConnections: 2, isStarted: false })));
  });
  socket.on('FindRooms', () => socket.emit('FindRooms', encode('[]')));
  socket.on('LeaveRoom', () => socket.emit('LeftRoom', 'left'));
  socket.on('GameplayEvent', (text) => {
    let msg;
    try {
      msg = JSON.parse(decode(text));
    } catch {
      return;
    }
    if (msg.dataType === 'Say') {
      for (const [event, ...args] of msg.data) socket.emit(event, ...args);
      return;
    }
    if (msg.dataType === 'Drop') return socket.conn.close();
    socket.emit('GameplayEvent', encode(JSON.stringify({ type: msg.type, dataType: msg.dataType })), encode(JSON.stringify(msg.data)));
  });
});

const http = require('node:http').createServer();
io.attach(http);
http.listen(0, '127.0.0.1', () => process.stdout.write(`${http.address().port}\n`));
process.on('SIGTERM', () => process.exit(0));
