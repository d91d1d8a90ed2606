#!/usr/bin/env node
'use strict';
// Load figures for the room server: N rooms of two clients, each client sending gameplay events at a
// fixed rate to its opponent; relayed events per second, latency from send to arrival, and memory per
// room. The same load runs against a bare socket.io relay (the ceiling), one room server, and two room
// servers over one Redis with the two players of every room on different processes.
//   node bench/load.js [--rooms 1000] [--rate 10] [--duration 10] [--workers 4] [--only echo,rooms,redis]
const { spawn, fork } = require('node:child_process');
const path = require('node:path');
const os = require('node:os');
const { startRedis, hasRedis } = require('../test/redisServer');

const args = process.argv.slice(2);
const opt = (name, def) => { const i = args.indexOf('--' + name); return i >= 0 ? args[i + 1] : def; };
const ROOMS = Number(opt('rooms', 1000));
const RATE = Number(opt('rate', 10));
const DURATION = Number(opt('duration', 10));
const WORKERS = Number(opt('workers', Math.max(1, Math.min(4, os.cpus().length - 2))));
const ONLY = opt('only', 'echo,rooms,redis').split(',');

function startProcess(script, extra = []) {
  const proc = spawn(process.execPath, [script, '--port', '0', ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/listening on (\S+)/);
      if (m) resolve({ proc, url: `http://${m[1]}` });
    });
    proc.once('exit', (code) => reject(new Error(`${script} exited with ${code}`)));
  });
}

async function memory(urls, route) {
  let rss = 0;
  let heap = 0;
  for (const url of urls) {
    const m = (await (await fetch(url + route)).json()).memory;
    rss += m.rss;
    heap += m.heapUsed;
  }
  return { rss, heap };
}

async function run(name, mode, urlA, urlB, route) {
  const before = await memory([...new Set([urlA, urlB])], route);
  const workers = [];
  for (let w = 0; w < WORKERS; w++) {
    const rooms = Math.floor(ROOMS / WORKERS) + (w < ROOMS % WORKERS ? 1 : 0);
    const child = fork(path.join(__dirname, 'loadWorker.js'));
    workers.push(child);
    child.send({ cmd: 'setup', job: { mode, urlA, urlB, rooms, worker: w } });
  }
  const wait = (cmd) => Promise.all(workers.map((c) => new Promise((r) => c.on('message', (m) => m.cmd === cmd && r(m)))));
  const setupStart = performance.now();
  await wait('ready');
  const setupSeconds = (performance.now() - setupStart) / 1000;
  const results = wait('result');
  workers.forEach((c) => c.send({ cmd: 'go', rate: RATE, duration: DURATION }));
  const midway = new Promise((r) => setTimeout(r, (DURATION - 0.5) * 1000)).then(() => memory([...new Set([urlA, urlB])], route));
  const [done, during] = await Promise.all([results, midway]);
  const sent = done.reduce((s, r) => s + r.sent, 0);
  const received = done.reduce((s, r) => s + r.received, 0);
  const lat = done.flatMap((r) => r.latencies).sort((a, b) => a - b);
  const q = (p) => (lat.length ? lat[Math.min(lat.length - 1, Math.floor(p * lat.length))] : NaN);
  const figures = {
    name, rooms: ROOMS, setupSeconds: +setupSeconds.toFixed(1),
    sentPerSecond: Math.round(sent / DURATION), relayedPerSecond: Math.round(received / DURATION),
    lost: sent - received, p50ms: +q(0.5).toFixed(2), p99ms: +q(0.99).toFixed(2), maxMs: +q(1).toFixed(1),
    rssPerRoomKB: +((during.rss - before.rss) / ROOMS / 1024).toFixed(1),
    heapPerRoomKB: +((during.heap - before.heap) / ROOMS / 1024).toFixed(1),
  };
  console.log(JSON.stringify(figures));
  await new Promise((r) => setTimeout(r, 500));
  return figures;
}

async function main() {
  console.log(`# ${ROOMS} rooms of two, ${RATE} events/s per client, ${DURATION} s, ${WORKERS} load processes, ${os.cpus().length} cores`);
  const main = path.join(__dirname, '../src/main.js');
  const quiet = ['--log-level', 'warn', '--rate-limit', '1000', '--rate-burst', '1000'];
  const stops = [];
  const all = [];
  try {
    if (ONLY.includes('echo')) {
      const echo = await startProcess(path.join(__dirname, 'echoServer.js'));
      stops.push(echo.proc);
      all.push(await run('bare socket.io relay', 'echo', echo.url, echo.url, '/'));
      echo.proc.kill('SIGTERM');
    }
    if (ONLY.includes('rooms')) {
      const one = await startProcess(main, quiet);
      stops.push(one.proc);
      all.push(await run('room server, one process', 'rooms', one.url, one.url, '/health'));
      one.proc.kill('SIGTERM');
    }
    if (ONLY.includes('redis') && hasRedis) {
      const redis = await startRedis();
      try {
        const a = await startProcess(main, [...quiet, '--redis', redis.url]);
        const b = await startProcess(main, [...quiet, '--redis', redis.url]);
        stops.push(a.proc, b.proc);
        all.push(await run('room server, two processes over Redis', 'rooms', a.url, b.url, '/health'));
        a.proc.kill('SIGTERM');
        b.proc.kill('SIGTERM');
        await new Promise((r) => setTimeout(r, 500));
      } finally {
        await redis.stop();
      }
    }
  } finally {
    stops.forEach((p) => p.exitCode === null && p.kill('SIGKILL'));
  }
  const ceiling = all.find((f) => f.name.startsWith('bare'));
  if (ceiling) {
    for (const f of all.slice(1)) {
      console.log(`# ${f.name}: ${Math.round((100 * f.relayedPerSecond) / ceiling.relayedPerSecond)} % of the bare relay's rate, p99 ${f.p99ms} ms`);
    }
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
