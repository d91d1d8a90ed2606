'use strict';

// The room registry of a single process: which rooms exist, how many seats are taken or promised,
// whether they take joins, and which process holds each. Same surface as the Redis registry.
class MemoryRegistry {
  constructor(maxPlayers) {
    this.maxPlayers = maxPlayers;
    this.rooms = new Map(); // insertion order is creation order
    this.nextId = 1;
  }

  async findOrCreate(type, node) {
    for (const r of this.rooms.values()) {
      if (r.listed && r.type === type && !r.locked && r.seats < r.max) {
        r.seats += 1;
        return { id: r.id, home: r.home, created: false };
      }
    }
    const id = await this.create({ type, listed: true }, node);
    return { id, home: node, created: true };
  }

  async create({ type, listed }, node) {
    const id = this.nextId++;
    this.rooms.set(id, { id, type, listed, max: this.maxPlayers, seats: 1, locked: false, home: node });
    return id;
  }

  async reserve(id) {
    const r = this.rooms.get(id);
    if (!r) return { error: 'Room not found' };
    if (r.locked) return { error: 'Room is closed' };
    if (r.seats >= r.max) return { error: 'Room is full' };
    r.seats += 1;
    return { home: r.home };
  }

  async release(id) {
    const r = this.rooms.get(id);
    if (!r) return;
    r.seats -= 1;
    if (r.seats <= 0) this.rooms.delete(id);
  }

  async lock(id) {
    const r = this.rooms.get(id);
    if (r) r.locked = true;
  }

  async home(id) {
    return this.rooms.get(id)?.home ?? null;
  }

  async remove(id) {
    this.rooms.delete(id);
  }

  async list() {
    return [...this.rooms.values()].filter((r) => r.listed).map(roomInfoOf);
  }

  async close() {}
}

function roomInfoOf(r) {
  return { id: r.id, type: r.type, connected: r.seats, maxConnections: r.max, isStarted: r.locked };
}

module.exports = { MemoryRegistry, roomInfoOf };
