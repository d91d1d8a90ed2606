'use strict';
const crypto = require('node:crypto');

// Carries room requests to the process that holds the room and brings answers back. A request for a
// room held here is a plain call, answered before the call returns; across processes it travels as
// a server-side emit of the Socket.IO adapter, on the same Redis connection as the room broadcasts,
// so an answer always reaches its process before the broadcasts that followed it.
class Cluster {
  constructor({ io, nodeId, host, log, timeoutMs = 3000 }) {
    this.io = io;
    this.nodeId = nodeId;
    this.host = host;
    this.log = log;
    this.timeoutMs = timeoutMs;
    this.pending = new Map();
    this.sessionHandlers = {};
    this.io.on('lanefall:rooms', (msg) => this.receive(msg));
  }

  // onReply runs exactly once: with the answer, or with an error when none came in time. An answer
  // that comes after the time-out is still passed to onLate, so a seat taken too late can be given back.
  call(home, op, args, onReply, onLate = () => {}) {
    if (home === this.nodeId) return this.host.handle(op, args, onReply);
    const id = crypto.randomUUID();
    const timer = setTimeout(() => {
      this.pending.set(id, { late: onLate });
      setTimeout(() => this.pending.delete(id), this.timeoutMs * 10).unref();
      onReply({ error: 'Room server busy' });
    }, this.timeoutMs);
    this.pending.set(id, { onReply, timer });
    this.io.serverSideEmit('lanefall:rooms', { to: home, from: this.nodeId, kind: 'req', id, op, args });
  }

  send(home, op, args) {
    if (home === this.nodeId) return this.host.handle(op, args);
    this.io.serverSideEmit('lanefall:rooms', { to: home, from: this.nodeId, kind: 'req', op, args });
  }

  notify(node, op, args) {
    if (node === this.nodeId) return this.sessionHandlers[op]?.(args);
    this.io.serverSideEmit('lanefall:rooms', { to: node, kind: 'note', op, args });
  }

  onSession(op, handler) {
    this.sessionHandlers[op] = handler;
  }

  receive(msg) {
    if (!msg || msg.to !== this.nodeId) return;
    if (msg.kind === 'req') {
      const reply = msg.id ? (result) => this.io.serverSideEmit('lanefall:rooms', { to: msg.from, kind: 'res', id: msg.id, result }) : undefined;
      this.host.handle(msg.op, msg.args, reply);
    } else if (msg.kind === 'res') {
      const p = this.pending.get(msg.id);
      if (!p) return;
      this.pending.delete(msg.id);
      if (p.late) return p.late(msg.result);
      clearTimeout(p.timer);
      p.onReply(msg.result);
    } else if (msg.kind === 'note') {
      this.sessionHandlers[msg.op]?.(msg.args);
    }
  }
}

module.exports = { Cluster };
