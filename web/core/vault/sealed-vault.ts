// The sealed vault: the vault document encrypted under a passphrase-derived key, in a small
// JSON envelope. The same envelope is the stored vault and the backup file.
import { decodeBase64, encodeBase64 } from "./base64";
import { validateDocument, type VaultDocument } from "../document/document";
import { VaultFormatError } from "../document/notebook";
import { checkVersion1 } from "../document/upgrade";

export const KDF = "PBKDF2-SHA256";
export const ITERATIONS = 600000;
export const APP_KIND = "notes";
/** Names the envelope format in the associated data, so a ciphertext cannot be moved between formats. */
export const ENVELOPE_LABEL = "zelno-sealed-vault/1";
export const MAX_PLAINTEXT_BYTES = 64 * 1024 * 1024;
export const MAX_SEALED_CHARS = 96 * 1024 * 1024;

export const MIN_PASSPHRASE = 14;
export const MAX_PASSPHRASE = 1024;
export const PASSPHRASE_LENGTH_MESSAGE = "Use a passphrase of 14–1024 characters";

export interface SealedVault {
  version: 1;
  app: string;
  kdf: typeof KDF;
  iterations: typeof ITERATIONS;
  salt: string;
  iv: string;
  ciphertext: string;
}

/** A version-2 document, or a version-1 vault that loading will upgrade. */
export type SealableDocument = VaultDocument | { version: 1; items: unknown[] };

export interface VaultKey {
  key: CryptoKey;
  salt: string;
}

const decodedCiphertext = new WeakMap<SealedVault, { text: string; bytes: Uint8Array }>();

const MEMBERS = ["app", "ciphertext", "iterations", "iv", "kdf", "salt", "version"];
const encoder = new TextEncoder();
// The plaintext is authenticated by AES-GCM, so it is the UTF-8 we encrypted.
const decoder = new TextDecoder();

function fail(message: string): never {
  throw new VaultFormatError(message);
}

function bytes(view: Uint8Array): Uint8Array<ArrayBuffer> {
  return view as Uint8Array<ArrayBuffer>;
}

function associatedData(app: string, salt: string): Uint8Array<ArrayBuffer> {
  return encoder.encode([ENVELOPE_LABEL, app, KDF, ITERATIONS, salt].join(":"));
}

function randomBytes(length: number): Uint8Array<ArrayBuffer> {
  return crypto.getRandomValues(new Uint8Array(length));
}

/** The document as its own version requires; throws its first broken rule. */
export function validateSealable(document: unknown): SealableDocument {
  const version = (document as { version?: unknown } | null)?.version;
  if (version === 2) return validateDocument(document);
  checkVersion1(document);
  return document as SealableDocument;
}

export async function deriveKey(passphrase: string, salt: string): Promise<CryptoKey> {
  const saltBytes = decodeBase64(salt);
  if (!saltBytes) fail("Invalid encrypted vault");
  const material = await crypto.subtle.importKey("raw", encoder.encode(passphrase), "PBKDF2", false, ["deriveKey"]);
  return crypto.subtle.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt: bytes(saltBytes), iterations: ITERATIONS },
    material,
    { name: "AES-GCM", length: 256 },
    false,
    ["encrypt", "decrypt"],
  );
}

/** A key from a user's passphrase, with a new salt. */
export async function newKey(passphrase: string): Promise<VaultKey> {
  const length = [...passphrase].length;
  if (length < MIN_PASSPHRASE || length > MAX_PASSPHRASE) fail(PASSPHRASE_LENGTH_MESSAGE);
  const salt = encodeBase64(randomBytes(16));
  return { key: await deriveKey(passphrase, salt), salt };
}

/**
 * A key for a vault without a password: 256 random bits, never derived from anything and
 * never exported. Stretching random bits through PBKDF2 would add nothing but a slow first
 * start; the envelope keeps its usual salt, so its form is the same as any other's.
 */
export async function deviceKey(): Promise<VaultKey> {
  const salt = encodeBase64(randomBytes(16));
  const key = await crypto.subtle.generateKey({ name: "AES-GCM", length: 256 }, false, ["encrypt", "decrypt"]);
  return { key, salt };
}

/** Encrypts the document text, already serialised and validated by the caller. */
export async function sealText(json: string, key: CryptoKey, salt: string, app = APP_KIND): Promise<SealedVault> {
  const plaintext = encoder.encode(json);
  if (plaintext.byteLength > MAX_PLAINTEXT_BYTES) fail("Vault is full. Export a backup before removing items.");
  const iv = randomBytes(12);
  const ciphertext = await crypto.subtle.encrypt(
    { name: "AES-GCM", iv, additionalData: associatedData(app, salt), tagLength: 128 },
    key,
    plaintext,
  );
  return {
    version: 1,
    app,
    kdf: KDF,
    iterations: ITERATIONS,
    salt,
    iv: encodeBase64(iv),
    ciphertext: encodeBase64(new Uint8Array(ciphertext)),
  };
}

/**
 * The envelope as stored: the same text JSON.stringify gives, built without scanning the
 * ciphertext again (Base64 never needs escaping).
 */
export function sealedText(sealed: SealedVault): string {
  return (
    `{"version":1,"app":${JSON.stringify(sealed.app)},"kdf":"${KDF}","iterations":${ITERATIONS},` +
    `"salt":"${sealed.salt}","iv":"${sealed.iv}","ciphertext":"${sealed.ciphertext}"}`
  );
}

export async function seal(document: unknown, key: CryptoKey, salt: string, app = APP_KIND): Promise<SealedVault> {
  validateSealable(document);
  return sealText(JSON.stringify(document), key, salt, app);
}

const QUOTE = 34;
const BACKSLASH = 92;
const COLON = 58;
const COMMA = 44;

/**
 * How many members the outermost object of a valid JSON text writes, repeats included.
 * JSON.parse keeps the last of two equal names (after unescaping) where a text scan for one
 * member finds the first; a count above the parsed object's own shows such a repeat.
 * Strings are skipped with indexOf, so a ciphertext of any length is one native search.
 */
function writtenMembers(text: string): number {
  let depth = 0;
  let members = 0;
  let name = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === QUOTE) {
      if (depth === 1 && name) members++;
      name = false;
      // A quote ends the string unless an odd run of backslashes escapes it.
      for (;;) {
        i = text.indexOf('"', i + 1);
        if (i < 0) return members;
        let slashes = 0;
        while (text.charCodeAt(i - 1 - slashes) === BACKSLASH) slashes++;
        if (slashes % 2 === 0) break;
      }
    } else if (c === 123 || c === 91) {
      // "{" or "["
      depth++;
      name = depth === 1;
    } else if (c === 125 || c === 93) {
      depth--;
    } else if (c === COMMA && depth === 1) {
      name = true;
    } else if (c === COLON) {
      name = false;
    }
  }
  return members;
}

/** Reads an envelope, stored or from a backup file, and checks its form before any decryption. */
export function parseSealed(text: string, app = APP_KIND): SealedVault {
  if (text.length > MAX_SEALED_CHARS) fail("Backup exceeds 96 MiB");
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    fail("Unsupported backup for this app");
  }
  const sealed = value as Record<string, unknown> | null;
  if (
    typeof sealed !== "object" ||
    sealed === null ||
    Array.isArray(sealed) ||
    sealed["version"] !== 1 ||
    sealed["app"] !== app ||
    sealed["kdf"] !== KDF ||
    sealed["iterations"] !== ITERATIONS
  ) {
    fail("Unsupported backup for this app");
  }
  const names = Object.keys(sealed).sort();
  if (names.length !== MEMBERS.length || names.some((name, i) => name !== MEMBERS[i]) || writtenMembers(text) !== names.length) {
    fail("Unexpected backup fields");
  }
  const decode = (member: string) => {
    const raw = sealed[member];
    return typeof raw === "string" ? decodeBase64(raw) : null;
  };
  const ciphertext = decode("ciphertext");
  if (decode("salt")?.length !== 16 || decode("iv")?.length !== 12 || !ciphertext || ciphertext.length < 16) {
    fail("Invalid encrypted vault");
  }
  const envelope = sealed as unknown as SealedVault;
  // A vault's ciphertext is as large as the vault: decode it once, here, for unsealing.
  decodedCiphertext.set(envelope, { text: envelope.ciphertext, bytes: ciphertext });
  return envelope;
}

/** Decrypts and validates; a wrong key or any tampering fails inside the cipher. */
export async function unseal(sealed: SealedVault, key: CryptoKey): Promise<SealableDocument> {
  return validateSealable(JSON.parse(await unsealText(sealed, key)));
}

/** Decrypts to the document's JSON text, unparsed; a wrong key or any tampering fails here. */
export async function unsealText(sealed: SealedVault, key: CryptoKey): Promise<string> {
  return decodePlain(await unsealBytes(sealed, key));
}

/** The document's JSON text from decrypted bytes. */
export function decodePlain(bytes: Uint8Array | ArrayBuffer): string {
  return decoder.decode(bytes);
}

/** Decrypts to the document's JSON as UTF-8 bytes: what can cross to another thread without a copy. */
export async function unsealBytes(sealed: SealedVault, key: CryptoKey): Promise<Uint8Array<ArrayBuffer>> {
  const iv = decodeBase64(sealed.iv);
  const cached = decodedCiphertext.get(sealed);
  const ciphertext = cached?.text === sealed.ciphertext ? cached.bytes : decodeBase64(sealed.ciphertext);
  if (!iv || !ciphertext) fail("Invalid encrypted vault");
  const plaintext = await crypto.subtle.decrypt(
    { name: "AES-GCM", iv: bytes(iv), additionalData: associatedData(sealed.app, sealed.salt), tagLength: 128 },
    key,
    bytes(ciphertext),
  );
  if (plaintext.byteLength > MAX_PLAINTEXT_BYTES) fail("Decrypted vault exceeds 64 MiB");
  return new Uint8Array(plaintext);
}
