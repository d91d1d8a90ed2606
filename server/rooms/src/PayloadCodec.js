'use strict';
const crypto = require('node:crypto');

// Every text a client sends may be enciphered (AES-256-CBC, PKCS#7, one fixed vector shared with the
// clients), and the room answers that carry data go back the same way; "JoinRoomFailed" and "LeftRoom"
// always travel plain because the client reads them as they are.
class PayloadCodec {
  constructor({ encryption = false, cipherKey = '', cipherIv = '' } = {}) {
    this.encryption = encryption;
    if (encryption) {
      this.key = Buffer.from(cipherKey, 'utf8');
      this.iv = Buffer.from(cipherIv, 'utf8');
      if (this.key.length !== 32 || this.iv.length !== 16) {
        throw new Error('encryption needs a 32-character cipher key and a 16-character vector');
      }
    }
  }

  encode(text) {
    if (!this.encryption) return text;
    const cipher = crypto.createCipheriv('aes-256-cbc', this.key, this.iv);
    return Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]).toString('base64');
  }

  decodeText(text) {
    if (!this.encryption) return text;
    const decipher = crypto.createDecipheriv('aes-256-cbc', this.key, this.iv);
    return Buffer.concat([decipher.update(Buffer.from(text, 'base64')), decipher.final()]).toString('utf8');
  }

  // The object a client sent, or null for anything that is not one (wrong type, bad cipher, bad JSON).
  decodeObject(arg) {
    if (typeof arg !== 'string' || arg.length === 0) return null;
    try {
      const value = JSON.parse(this.decodeText(arg));
      return value !== null && typeof value === 'object' && !Array.isArray(value) ? value : null;
    } catch {
      return null;
    }
  }
}

module.exports = { PayloadCodec };
