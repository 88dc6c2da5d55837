// Standard Base64 with padding, fast on large buffers: a sealed vault's ciphertext is as large
// as the vault, and it is encoded on every write.
const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const ENCODE = new Uint8Array(64).map((_, i) => ALPHABET.charCodeAt(i));
// Every UTF-16 code unit maps to its 6 bits, or to -1 outside the alphabet ("=" included), so
// one OR over a quantum tells whether it is clean.
const DECODE = new Int8Array(65536).fill(-1);
for (let i = 0; i < 64; i++) DECODE[ALPHABET.charCodeAt(i)] = i;

const PAD = 61; // "="
const latin = new TextDecoder("latin1");

// Native where the engine has it (Chromium, recent WebKit); the table loop elsewhere.
const native = Uint8Array.prototype as unknown as { toBase64?: (this: Uint8Array) => string };
const nativeDecode = (
  Uint8Array as unknown as { fromBase64?: (text: string, options: { lastChunkHandling: "strict" }) => Uint8Array }
).fromBase64;

export function encodeBase64(bytes: Uint8Array): string {
  if (native.toBase64) return native.toBase64.call(bytes);
  const out = new Uint8Array(Math.ceil(bytes.length / 3) * 4);
  let o = 0;
  let i = 0;
  for (; i + 2 < bytes.length; i += 3) {
    const n = (bytes[i]! << 16) | (bytes[i + 1]! << 8) | bytes[i + 2]!;
    out[o++] = ENCODE[n >> 18]!;
    out[o++] = ENCODE[(n >> 12) & 63]!;
    out[o++] = ENCODE[(n >> 6) & 63]!;
    out[o++] = ENCODE[n & 63]!;
  }
  const rest = bytes.length - i;
  if (rest > 0) {
    const n = (bytes[i]! << 16) | (rest === 2 ? bytes[i + 1]! << 8 : 0);
    out[o++] = ENCODE[n >> 18]!;
    out[o++] = ENCODE[(n >> 12) & 63]!;
    out[o++] = rest === 2 ? ENCODE[(n >> 6) & 63]! : PAD;
    out[o++] = PAD;
  }
  return latin.decode(out);
}

/**
 * The engine's strict decoder, where it has one: it refuses bad padding and non-zero unused
 * bits itself; white space, which it skips, shows in the length.
 */
export const decodeBase64Native: ((text: string) => Uint8Array | null) | null = nativeDecode
  ? (text) => {
      if (text.length === 0 || text.length % 4 !== 0) return null;
      const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
      try {
        const bytes = nativeDecode(text, { lastChunkHandling: "strict" });
        return bytes.length === (text.length / 4) * 3 - padding ? bytes : null;
      } catch {
        return null;
      }
    }
  : null;

/**
 * The table decoder for engines without a strict native one. Accepts only canonical text:
 * whole quanta, "=" only as one or two final characters, and zero bits where padding begins,
 * so every byte string has exactly one accepted text.
 */
export function decodeBase64Portable(text: string): Uint8Array | null {
  const length = text.length;
  if (length === 0 || length % 4 !== 0) return null;
  const padding = text.charCodeAt(length - 1) !== PAD ? 0 : text.charCodeAt(length - 2) === PAD ? 2 : 1;
  const out = new Uint8Array((length / 4) * 3 - padding);
  const whole = padding ? length - 4 : length;
  let bad = 0;
  let o = 0;
  for (let i = 0; i < whole; i += 4) {
    const a = DECODE[text.charCodeAt(i)]!;
    const b = DECODE[text.charCodeAt(i + 1)]!;
    const c = DECODE[text.charCodeAt(i + 2)]!;
    const d = DECODE[text.charCodeAt(i + 3)]!;
    bad |= a | b | c | d;
    const n = (a << 18) | (b << 12) | (c << 6) | d;
    out[o++] = n >> 16;
    out[o++] = (n >> 8) & 255;
    out[o++] = n & 255;
  }
  if (bad < 0) return null;
  if (padding === 0) return out;
  const a = DECODE[text.charCodeAt(whole)]!;
  const b = DECODE[text.charCodeAt(whole + 1)]!;
  if ((a | b) < 0) return null;
  if (padding === 2) {
    if ((b & 15) !== 0) return null;
    out[o] = (a << 2) | (b >> 4);
    return out;
  }
  const c = DECODE[text.charCodeAt(whole + 2)]!;
  if (c < 0 || (c & 3) !== 0) return null;
  out[o++] = (a << 2) | (b >> 4);
  out[o] = ((b & 15) << 4) | (c >> 2);
  return out;
}

/** The bytes of canonical standard Base64 text, or null for anything else, in every engine. */
export function decodeBase64(text: string): Uint8Array | null {
  return decodeBase64Native ? decodeBase64Native(text) : decodeBase64Portable(text);
}
