'use strict';
const crypto = require('node:crypto');

// A room as its home process holds it: the seats, the parameters, and, once the match has started,
// the log of what was sent to whom, so that a player who drops can come back and get what was missed.
class Room {
  constructor({ id, type, password = '', listed = true, max = 2, replayLimit = 1024 }) {
    this.id = id;
    this.type = type;
    this.password = password;
    this.listed = listed;
    this.max = max;
    this.replayLimit = replayLimit;
    this.seats = new Array(max).fill(null);
    this.params = null;
    this.started = false;
    this.log = [];
    this.nextPid = 1;
  }

  get players() {
    return this.seats.filter(Boolean);
  }

  refusal(userId, password) {
    if (this.started) return 'Room is closed';
    if (this.password && password !== this.password) return 'Wrong password';
    if (!this.seats.includes(null)) return 'Room is full';
    if (this.players.some((p) => p.userId === userId)) return 'Already in this room';
    return null;
  }

  add({ userId, name }, socketId, node) {
    const seat = this.seats.indexOf(null);
    const player = {
      pid: this.nextPid++, seat, userId, name, socketId, node,
      isMaster: !this.players.some((p) => p.isMaster),
      token: crypto.randomBytes(16).toString('hex'),
      connected: true, seen: 0, graceTimer: null,
    };
    this.seats[seat] = player;
    return player;
  }

  remove(player) {
    this.seats[player.seat] = null;
    clearTimeout(player.graceTimer);
    // The earliest remaining seat takes over as master, so there is always exactly one.
    if (player.isMaster) {
      const next = this.players[0];
      if (next) next.isMaster = true;
    }
  }

  bySocket(socketId) {
    return this.players.find((p) => p.socketId === socketId) ?? null;
  }

  byToken(token) {
    return this.players.find((p) => p.token === token) ?? null;
  }

  roomInfo() {
    return { id: this.id, type: this.type, connected: this.players.length, maxConnections: this.max, isStarted: this.started };
  }

  playersData() {
    return {
      players: this.players.map((p) => ({
        id: p.seat, isMaster: p.isMaster, config: { userId: p.userId, name: p.name }, connected: p.connected,
      })),
    };
  }

  // Numbers the event for every player it is meant for and returns the players to send it to now.
  // Players who are away get it later from the log.
  record(header, data, filter) {
    const targets = filter ? this.players.filter(filter) : this.players;
    // One flat entry shape (two players a room): the log is most of a started room's memory.
    const entry = { header, data, p0: 0, o0: 0, p1: 0, o1: 0 };
    for (let i = 0; i < targets.length && i < 2; i++) {
      entry['p' + i] = targets[i].pid;
      entry['o' + i] = targets[i].seen++;
    }
    // Only a started match keeps seats for those who drop, so only then is the log worth its memory.
    if (this.started) {
      this.log.push(entry);
      // Trimmed in steps, not one entry per event: at least the limit is always kept.
      if (this.log.length > this.replayLimit + 64) this.log.splice(0, this.log.length - this.replayLimit);
    }
    return targets.filter((p) => p.connected);
  }

  // What a returning player has not had, given how many room events it says it received;
  // null when that point is no longer in the log (or never existed).
  missed(player, received) {
    if (!Number.isInteger(received) || received < 0 || received > player.seen) return null;
    if (received === player.seen) return [];
    const ordinal = (e) => (e.p0 === player.pid ? e.o0 : e.p1 === player.pid ? e.o1 : -1);
    const from = this.log.findIndex((e) => ordinal(e) >= received);
    if (from < 0 || ordinal(this.log[from]) !== received) return null;
    return this.log.slice(from).filter((e) => ordinal(e) >= 0);
  }
}

module.exports = { Room };
