'use strict';
// Token bucket per socket: a steady rate with room for bursts (a big fight reports many hits at
// once). Refilled lazily from the clock on each take, so an idle socket costs nothing.
class RateLimiter {
  constructor(ratePerSecond, burst, now = () => performance.now()) {
    this.rate = ratePerSecond;
    this.burst = burst;
    this.tokens = burst;
    this.now = now;
    this.last = now();
    this.droppedInWindow = 0;
    this.windowStart = this.last;
  }

  take() {
    const t = this.now();
    this.tokens = Math.min(this.burst, this.tokens + ((t - this.last) / 1000) * this.rate);
    this.last = t;
    if (t - this.windowStart >= 1000) {
      this.windowStart = t;
      this.droppedInWindow = 0;
    }
    if (this.tokens >= 1) {
      this.tokens -= 1;
      return true;
    }
    this.droppedInWindow += 1;
    return false;
  }
}

module.exports = { RateLimiter };
