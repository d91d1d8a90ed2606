'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const path = require('node:path');
const { TestClient, pair } = require('./helpers');

test('the program: address line, health, JSON logs, a graceful stop on SIGTERM', async (t) => {
  const proc = spawn(process.execPath, [path.join(__dirname, '../src/main.js'), '--port', '0', '--log-level', 'info'], { stdio: ['ignore', 'pipe', 'pipe'] });
  t.after(() => { if (proc.exitCode === null) proc.kill('SIGKILL'); });
  let out = '';
  let err = '';
  proc.stderr.on('data', (d) => { err += d; });
  const address = await new Promise((resolve, reject) => {
    proc.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/^listening on (127\.0\.0\.1:\d+)$/m);
      if (m) resolve(m[1]);
    });
    proc.once('exit', (code) => reject(new Error(`exited with ${code}: ${err}`)));
  });
  const url = `http://${address}`;

  const health = await fetch(url + '/health');
  assert.equal(health.status, 200);
  assert.match(health.headers.get('content-type'), /application\/json/);
  assert.equal((await health.json()).status, 'ok');
  assert.equal((await fetch(url + '/nothing')).status, 404);

  const [a, b] = await pair(url, 'sig-a', 'sig-b');
  const exited = new Promise((resolve) => proc.once('exit', (code, signal) => resolve({ code, signal })));
  proc.kill('SIGTERM');
  await Promise.all([a.take('LeftRoom'), b.take('LeftRoom')]);
  await Promise.all([a.take('disconnect'), b.take('disconnect')]);
  assert.deepEqual(await exited, { code: 0, signal: null });
  await assert.rejects(TestClient.connect(url, { timeout: 2000 }), 'no new connections after the stop');

  const lines = (out + err).split('\n').filter((l) => l && !l.startsWith('listening on '));
  assert.ok(lines.length >= 4);
  for (const line of lines) {
    const entry = JSON.parse(line);
    assert.ok(['debug', 'info', 'warn', 'error'].includes(entry.level), line);
    assert.equal(typeof entry.msg, 'string');
  }
  assert.ok(lines.some((l) => JSON.parse(l).msg === 'stopped'));
});
