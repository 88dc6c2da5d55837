// Test doors inside the vault worker of the test build, evaluated before the worker's own
// module. A page posts `{ harness }` messages (gate-pages.ts WORKER_DOORS); they never reach
// the vault:
//   "fail-next-write"   the next write of the sealed vault fails as a full disk would
//   "hold-encrypt"/"hold-decrypt"       AES-GCM waits from then on, as on a very slow machine...
//   "release-encrypt"/"release-decrypt" ...until released
let failNext = false;
const put = IDBObjectStore.prototype.put;
IDBObjectStore.prototype.put = function (this: IDBObjectStore, value: unknown, key?: IDBValidKey) {
  if (key === "current" && failNext) {
    failNext = false;
    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
  }
  return put.call(this, value, key);
};

type Cipher = "encrypt" | "decrypt";
const held: Record<Cipher, { wait: Promise<void>; release: () => void } | null> = { encrypt: null, decrypt: null };

function hold(cipher: Cipher): void {
  let release: () => void = () => undefined;
  const wait = new Promise<void>((resolve) => (release = resolve));
  held[cipher] = { wait, release };
}

const subtle = crypto.subtle as unknown as Record<Cipher, (...args: unknown[]) => Promise<ArrayBuffer>>;
for (const cipher of ["encrypt", "decrypt"] as const) {
  const original = subtle[cipher]!.bind(crypto.subtle);
  subtle[cipher] = async (...args: unknown[]) => {
    await held[cipher]?.wait;
    return original(...args);
  };
}

self.addEventListener("message", (event) => {
  const door = ((event as MessageEvent).data as { harness?: string } | null)?.harness;
  if (typeof door !== "string") return;
  event.stopImmediatePropagation();
  if (door === "fail-next-write") failNext = true;
  const [verb, cipher] = door.split("-") as [string, Cipher];
  if (verb === "hold") hold(cipher);
  if (verb === "release") {
    held[cipher]?.release();
    held[cipher] = null;
  }
});
