'use strict';
// One JSON object per line: info and debug on stdout, warnings and errors on stderr, so a supervisor
// can split the streams and a log shipper can parse every line.
const LEVELS = { debug: 10, info: 20, warn: 30, error: 40, silent: 100 };

class Logger {
  constructor(level = 'info', fields = {}, out = process.stdout, err = process.stderr) {
    this.threshold = LEVELS[level] ?? LEVELS.info;
    this.fields = fields;
    this.out = out;
    this.err = err;
  }

  child(fields) {
    const child = new Logger('info', { ...this.fields, ...fields }, this.out, this.err);
    child.threshold = this.threshold;
    return child;
  }

  write(level, msg, fields) {
    if (LEVELS[level] < this.threshold) return;
    const line = JSON.stringify({ time: new Date().toISOString(), level, msg, ...this.fields, ...fields });
    (LEVELS[level] >= LEVELS.warn ? this.err : this.out).write(line + '\n');
  }

  debug(msg, fields) { this.write('debug', msg, fields); }
  info(msg, fields) { this.write('info', msg, fields); }
  warn(msg, fields) { this.write('warn', msg, fields); }
  error(msg, fields) { this.write('error', msg, fields); }
}

Logger.LEVELS = LEVELS;
module.exports = { Logger };
