#!/usr/bin/env node
'use strict';
const { parseSettings, usage } = require('./Settings');
const { RoomServer } = require('./RoomServer');
const { Logger } = require('./Logger');

async function main() {
  const argv = process.argv.slice(2);
  if (argv.includes('--help') || argv.includes('-h')) {
    process.stdout.write(usage() + '\n');
    return;
  }
  let settings;
  try {
    settings = parseSettings(argv, process.env);
  } catch (e) {
    process.stderr.write(`${e.message}\n${usage()}\n`);
    process.exit(2);
  }
  const log = new Logger(settings.logLevel);
  const server = new RoomServer(settings, log);
  try {
    await server.start();
  } catch (e) {
    log.error('start failed', { error: e.message });
    process.exit(1);
  }
  process.stdout.write(`listening on ${server.address}\n`);
  const stop = (signal) => {
    log.info('signal', { signal });
    server.stop().then(() => process.exit(0), (e) => {
      log.error('stop failed', { error: e.message });
      process.exit(1);
    });
  };
  process.on('SIGTERM', () => stop('SIGTERM'));
  process.on('SIGINT', () => stop('SIGINT'));
  // One bad event must not take every match down with it.
  process.on('uncaughtException', (e) => log.error('uncaught exception', { error: e.message, stack: e.stack }));
  process.on('unhandledRejection', (e) => log.error('unhandled rejection', { error: String(e?.message ?? e) }));
}

main();
