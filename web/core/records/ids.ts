// Record ids: "<type prefix>:<rest>", and the 26-character generated id used for
// record ids and op call ids.

export const ID_PATTERN = /^[a-z]+:[^\s]{1,200}$/;

export const ID_ALPHABET = "0123456789abcdefghjkmnpqrstvwxyz";

const ITEM_PREFIXES = new Set(["todo", "event", "note", "item"]);

function randomBytes(now: number): Uint8Array {
  const bytes = new Uint8Array(10);
  const source = globalThis.crypto;
  if (source && typeof source.getRandomValues === "function") {
    source.getRandomValues(bytes);
    return bytes;
  }
  for (let i = 0; i < 10; i++) bytes[i] = (now * (i + 7)) % 256;
  return bytes;
}

/** A new 26-character id: 10 characters of millisecond time, then 80 random bits. */
export function newId(now: number = Date.now()): string {
  // 50 bits of time: more than a Number's 32-bit integer operators hold, so divide.
  let time = Math.max(0, Math.floor(now)) % 2 ** 50;
  let head = "";
  for (let i = 0; i < 10; i++) {
    head = ID_ALPHABET[time % 32] + head;
    time = Math.floor(time / 32);
  }
  const bytes = randomBytes(Math.max(0, Math.floor(now)));
  let tail = "";
  let bits = 0;
  let acc = 0;
  for (const byte of bytes) {
    acc = (acc << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      tail += ID_ALPHABET[(acc >> bits) & 31];
    }
    acc &= (1 << bits) - 1;
  }
  return head + tail;
}

/** The record type an id belongs to: notes, todos and events are all items. */
export function typeOfId(id: string): string {
  const colon = id.indexOf(":");
  const prefix = colon < 0 ? id : id.slice(0, colon);
  return ITEM_PREFIXES.has(prefix) ? "item" : prefix;
}

/** The part of an id after its first colon. */
export function idRest(id: string): string {
  const colon = id.indexOf(":");
  return colon < 0 ? id : id.slice(colon + 1);
}

export function isRecordId(value: unknown): value is string {
  return typeof value === "string" && ID_PATTERN.test(value);
}
