'use strict';
// The ceiling for the load figures: a bare socket.io server that passes each event to the other
// socket of its pair, with no checks, rooms or order keeping of its own.
const http = require('node:http');
const { Server } = require('socket.io');

const port = Number(process.argv[process.argv.indexOf('--port') + 1] || 0);
const server = http.createServer((req, res) => {
  res.writeHead(200, { 'content-type': 'application/json' });
  res.end(JSON.stringify({ memory: { rss: process.memoryUsage().rss, heapUsed: process.memoryUsage().heapUsed } }));
});
const io = new Server(server, { serveClient: false });
io.on('connection', (socket) => {
  const pair = String(socket.handshake.query.pair);
  socket.join(pair);
  socket.on('GameplayEvent', (text) => socket.to(pair).emit('GameplayEvent', '{"type":"SyncData"}', text));
});
server.listen(port, '127.0.0.1', () => process.stdout.write(`listening on 127.0.0.1:${server.address().port}\n`));
process.on('SIGTERM', () => io.close(() => process.exit(0)));
