import { sha1 } from "@noble/hashes/legacy.js";
import { bytesToHex } from "@noble/hashes/utils.js";

const encoder = new TextEncoder();
// Bodies are hashed by the thousand at start-up; one growing buffer spares an
// allocation per body.
let scratch = new Uint8Array(64 * 1024);

/** The Git blob id of a text: SHA-1 over "blob <byte length>\0" and the UTF-8 bytes. */
export function contentHash(text: string): string {
  const most = text.length * 3;
  if (scratch.length < most) scratch = new Uint8Array(Math.max(most, scratch.length * 2));
  const { written } = encoder.encodeInto(text, scratch);
  const hash = sha1.create();
  hash.update(encoder.encode(`blob ${written}\0`));
  hash.update(scratch.subarray(0, written));
  return bytesToHex(hash.digest());
}
