'use strict';
// One slice of the load: its rooms' two clients live here, so a send and its arrival are timed on
// one clock. Driven by load.js over the IPC channel.
const { io } = require('socket.io-client');

const clients = [];
const latencies = [];
let sent = 0;
let received = 0;
let measuring = false;

function once(socket, event, pred = () => true) {
  return new Promise((resolve) => {
    const h = (...args) => { if (pred(...args)) { socket.off(event, h); resolve(args); } };
    socket.on(event, h);
  });
}

function connect(url, query) {
  const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true, query });
  socket.on('GameplayEvent', (header, data) => {
    if (!header.includes('SyncData')) return;
    received += 1;
    if (measuring) {
      const d = JSON.parse(data);
      const at = d.t ?? d.data.t;
      latencies.push(performance.now() - at);
    }
  });
  return once(socket, 'connect').then(() => socket);
}

async function makeRoom(job, i) {
  if (job.mode === 'echo') {
    const pair = `${job.worker}-${i}`;
    return [await connect(job.urlA, { pair }), await connect(job.urlB, { pair })];
  }
  const type = `bench-${job.worker}-${i}`;
  const join = async (url, userId) => {
    const s = await connect(url);
    const full = once(s, 'GameplayEvent', (h, d) => h.includes('PlayersUpdated') && JSON.parse(d).players.length === 2);
    s.emit('FindAndJoinRoom', JSON.stringify({ config: { type, password: '', private: false }, userConfig: { userId, name: userId } }));
    const [info] = await once(s, 'JoinedRoom');
    return { s, full, room: JSON.parse(info) };
  };
  const a = await join(job.urlA, `a${type}`);
  const b = await join(job.urlB, `b${type}`);
  await Promise.all([a.full, b.full]);
  // The master locks the full room, as the game does, so the room keeps what a returning player needs.
  a.s.emit('SetRoomJoinStatus', JSON.stringify({ serverId: a.room.id, userId: `a${type}`, status: true }));
  return [a.s, b.s];
}

function send(socket) {
  sent += 1;
  socket.emit('GameplayEvent', JSON.stringify({
    dataType: 'DamageTarget', type: 'SyncData',
    data: { target: 'Others', data: { attackerId: sent, attackedId: 7, modificator: 0 }, t: performance.now() },
  }));
}

process.on('message', async (msg) => {
  if (msg.cmd === 'setup') {
    const job = msg.job;
    for (let i = 0; i < job.rooms; i += 25) {
      const batch = [];
      for (let k = i; k < Math.min(job.rooms, i + 25); k++) batch.push(makeRoom(job, k));
      for (const pairOf of await Promise.all(batch)) clients.push(...pairOf);
    }
    process.send({ cmd: 'ready' });
  } else if (msg.cmd === 'go') {
    const period = 1000 / msg.rate;
    measuring = true;
    sent = 0;
    received = 0;
    const timers = clients.map((s) => {
      const t = setTimeout(() => { send(s); t.interval = setInterval(() => send(s), period); }, Math.random() * period);
      return t;
    });
    setTimeout(() => {
      for (const t of timers) { clearTimeout(t); clearInterval(t.interval); }
      // Let what is in flight arrive before counting.
      setTimeout(() => {
        measuring = false;
        process.send({ cmd: 'result', sent, received, latencies });
        clients.forEach((s) => s.disconnect());
        setTimeout(() => process.exit(0), 200);
      }, 1000);
    }, msg.duration * 1000);
  }
});
