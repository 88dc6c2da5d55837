// Rank strings for manual order: texts that sort by character code, with room between
// any two of them. The head letter gives the length of the integer part ("a" two
// characters, "b" three… "Z" two, "Y" three…); the rest is a fraction that never ends in "0".

const DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const BASE = DIGITS.length;
const SMALLEST_INTEGER = "A" + "0".repeat(26);
const VALID_CHARS = /^[0-9A-Za-z]{1,64}$/;

type Open = string | null | undefined;

const value = (digit: string) => DIGITS.indexOf(digit);

function integerLength(head: string): number {
  if (head >= "a" && head <= "z") return head.charCodeAt(0) - 97 + 2;
  if (head >= "A" && head <= "Z") return 90 - head.charCodeAt(0) + 2;
  throw new Error(`invalid rank head ${head}`);
}

function split(rank: string): { integer: string; fraction: string } {
  const length = integerLength(rank.charAt(0));
  if (rank.length < length) throw new Error(`invalid rank ${rank}`);
  return { integer: rank.slice(0, length), fraction: rank.slice(length) };
}

export function validRank(rank: string): boolean {
  if (!VALID_CHARS.test(rank) || rank === SMALLEST_INTEGER) return false;
  const head = rank.charAt(0);
  if (!/[A-Za-z]/.test(head) || rank.length < integerLength(head)) return false;
  return !(rank.length > integerLength(head) && rank.endsWith("0"));
}

/**
 * A fraction strictly between `a` and `b` (none: no upper end). A digit that `a` lacks counts
 * as "0", so a shorter `a` still shares a prefix of zeros with `b`.
 */
function midpoint(a: string, b: string | null): string {
  if (b !== null) {
    let n = 0;
    while (n < b.length && (a.charAt(n) || "0") === b.charAt(n)) n++;
    if (n > 0) return b.slice(0, n) + midpoint(a.slice(n), b.slice(n));
  }
  const lo = a ? value(a.charAt(0)) : 0;
  const hi = b !== null ? value(b.charAt(0)) : BASE;
  if (hi - lo > 1) return DIGITS.charAt(Math.ceil((lo + hi) / 2));
  if (b !== null && b.length > 1) return b.charAt(0);
  return (a.charAt(0) || "0") + midpoint(a.slice(1), null);
}

function increment(integer: string): string | null {
  const head = integer.charAt(0);
  const digits = integer.slice(1).split("");
  for (let i = digits.length - 1; i >= 0; i--) {
    if (digits[i] === "z") {
      digits[i] = "0";
      continue;
    }
    digits[i] = DIGITS.charAt(value(digits[i] as string) + 1);
    return head + digits.join("");
  }
  if (head === "Z") return "a0";
  if (head === "z") return null;
  const next = String.fromCharCode(head.charCodeAt(0) + 1);
  if (next > "a") digits.push("0");
  else digits.pop();
  return next + digits.join("");
}

function decrement(integer: string): string | null {
  const head = integer.charAt(0);
  const digits = integer.slice(1).split("");
  for (let i = digits.length - 1; i >= 0; i--) {
    if (digits[i] === "0") {
      digits[i] = "z";
      continue;
    }
    digits[i] = DIGITS.charAt(value(digits[i] as string) - 1);
    return head + digits.join("");
  }
  if (head === "a") return "Zz";
  if (head === "A") return null;
  const previous = String.fromCharCode(head.charCodeAt(0) - 1);
  if (previous < "Z") digits.push("z");
  else digits.pop();
  return previous + digits.join("");
}

function after(a: string): string {
  const { integer, fraction } = split(a);
  return increment(integer) ?? integer + midpoint(fraction, null);
}

/** A rank strictly between `a` and `b`; an open end is null or undefined. */
export function rankBetween(a?: Open, b?: Open): string {
  const low = a ?? null;
  const high = b ?? null;
  if (low === null && high === null) return "a0";
  if (low === null) {
    const { integer, fraction } = split(high as string);
    if (integer === SMALLEST_INTEGER) return integer + midpoint("", fraction);
    if (fraction) return integer;
    const lower = decrement(integer);
    if (lower === null) throw new Error("rank underflow");
    return lower;
  }
  if (high === null || low >= high) return after(low);
  const lowParts = split(low);
  const highParts = split(high);
  if (lowParts.integer === highParts.integer) return lowParts.integer + midpoint(lowParts.fraction, highParts.fraction);
  const next = increment(lowParts.integer);
  if (next === null) throw new Error("rank overflow");
  return next < high ? next : lowParts.integer + midpoint(lowParts.fraction, null);
}

/** `n` ranks in increasing order between `a` and `b`, spread out from the middle. */
export function ranksBetween(a: Open, b: Open, n: number): string[] {
  if (n <= 0) return [];
  const middle = rankBetween(a, b);
  const k = Math.floor((n - 1) / 2);
  return [...ranksBetween(a, middle, k), middle, ...ranksBetween(middle, b, n - 1 - k)];
}
