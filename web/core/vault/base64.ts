// Standard Base64 with padding, fast on large buffers: a sealed vault's ciphertext is as large
// as the vault, and it is encoded on every write.
const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const ENCODE = new Uint8Array(64).map((_, i) => ALPHABET.charCodeAt(i));
const DECODE = new Int16Array(256).fill(-1);
for (let i = 0; i < 64; i++) DECODE[ALPHABET.charCodeAt(i)] = i;

const PAD = 61; // "="
const latin = new TextDecoder("latin1");

export const BASE64_PATTERN = /^[A-Za-z0-9+/]+={0,2}$/;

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

/** The bytes of Base64 text, or null when it is not well-formed standard Base64. */
export function decodeBase64(text: string): Uint8Array | null {
  if (text.length === 0 || text.length % 4 !== 0) return null;
  const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
  const length = (text.length / 4) * 3 - padding;
  if (nativeDecode) {
    // The engine checks the alphabet and padding; white space, which it skips, shows in the length.
    try {
      const bytes = nativeDecode(text, { lastChunkHandling: "strict" });
      return bytes.length === length ? bytes : null;
    } catch {
      return null;
    }
  }
  if (!BASE64_PATTERN.test(text)) return null;
  const out = new Uint8Array(length);
  let o = 0;
  for (let i = 0; i < text.length; i += 4) {
    const a = DECODE[text.charCodeAt(i)]!;
    const b = DECODE[text.charCodeAt(i + 1)]!;
    const c = text.charCodeAt(i + 2) === PAD ? 0 : DECODE[text.charCodeAt(i + 2)]!;
    const d = text.charCodeAt(i + 3) === PAD ? 0 : DECODE[text.charCodeAt(i + 3)]!;
    const n = (a << 18) | (b << 12) | (c << 6) | d;
    out[o++] = n >> 16;
    if (o < out.length) out[o++] = (n >> 8) & 255;
    if (o < out.length) out[o++] = n & 255;
  }
  return out;
}
