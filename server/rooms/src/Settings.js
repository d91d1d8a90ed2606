'use strict';

// Every setting has a default, an environment variable (ROOMS_<UPPER_SNAKE>) and a flag (--kebab-case);
// the flag wins. The cipher texts are the same deployment settings the clients use.
const DEFAULTS = {
  host: '127.0.0.1',
  port: 3000,
  redis: '',
  redisPrefix: 'lanefall:rooms:',
  logLevel: 'info',
  maxPlayers: 2,
  maxEventBytes: 8192,       // one event's text
  maxPayloadBytes: 65536,    // one transport message; larger closes the connection
  rateLimit: 100,            // events per second per socket
  rateBurst: 200,
  floodDisconnect: 1000,     // events refused within one second that end the connection
  maxParameters: 64,
  graceSeconds: 20,          // a dropped player's seat in a started match is kept this long
  replayLimit: 1024,         // room events kept for a returning player
  pingIntervalMs: 10000,
  pingTimeoutMs: 10000,
  encryption: false,
  payloadCipherKey: '',
  payloadCipherIv: '',
  stopTimeoutMs: 5000,
};

function toSnake(name) {
  return name.replace(/[A-Z]/g, (c) => '_' + c).toUpperCase();
}

function toKebab(name) {
  return name.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());
}

function coerce(name, text) {
  const def = DEFAULTS[name];
  if (typeof def === 'number') {
    const n = Number(text);
    if (!Number.isFinite(n) || n < 0) throw new Error(`--${toKebab(name)} needs a number, got "${text}"`);
    return n;
  }
  if (typeof def === 'boolean') return text === '' || text === 'true' || text === '1' || text === 'on';
  return text;
}

function parseSettings(argv = [], env = {}) {
  const settings = { ...DEFAULTS };
  for (const name of Object.keys(DEFAULTS)) {
    const value = env['ROOMS_' + toSnake(name)];
    if (value !== undefined) settings[name] = coerce(name, value);
  }
  // The clients' cipher texts, under the names the game's own settings use.
  if (env.LANEFALL_PAYLOAD_CIPHER_KEY && !settings.payloadCipherKey) settings.payloadCipherKey = env.LANEFALL_PAYLOAD_CIPHER_KEY;
  if (env.LANEFALL_PAYLOAD_CIPHER_IV && !settings.payloadCipherIv) settings.payloadCipherIv = env.LANEFALL_PAYLOAD_CIPHER_IV;
  const byFlag = new Map(Object.keys(DEFAULTS).map((n) => ['--' + toKebab(n), n]));
  for (let i = 0; i < argv.length; i++) {
    const [flag, inline] = argv[i].split(/=(.*)/s, 2);
    const name = byFlag.get(flag);
    if (!name) throw new Error(`unknown option ${argv[i]}`);
    if (inline !== undefined) settings[name] = coerce(name, inline);
    else if (typeof DEFAULTS[name] === 'boolean' && (i + 1 >= argv.length || argv[i + 1].startsWith('--'))) settings[name] = true;
    else if (i + 1 < argv.length) settings[name] = coerce(name, argv[++i]);
    else throw new Error(`${flag} needs a value`);
  }
  return settings;
}

function usage() {
  return 'usage: node src/main.js [--port P] [--host H] [--redis URL] [options]\noptions:\n' +
    Object.entries(DEFAULTS).map(([n, v]) => `  --${toKebab(n)} (ROOMS_${toSnake(n)}, default ${JSON.stringify(v)})`).join('\n');
}

module.exports = { DEFAULTS, parseSettings, usage };
