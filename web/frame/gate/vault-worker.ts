// Starting the window's vault worker. Where a worker cannot start (no support, a policy that
// forbids it, a script that fails to load), the vault runs on the page's own thread instead.
import { MainVaultEngine } from "../../core/vault/main-engine";
import type { VaultEngine } from "../../core/vault/sealed-session";
import { WORKER_READY, type VaultReply } from "../../core/vault/vault-messages";
import { SAVE_FAILED, StoreError } from "../../core/vault/vault-store";
import { WorkerVaultEngine, type VaultPort } from "../../core/vault/worker-engine";
import { APP } from "./app-identity";

function portOf(worker: Worker): VaultPort {
  return {
    post: (message) => worker.postMessage(message),
    listen(handler, failed) {
      const broken = () => failed(new StoreError(SAVE_FAILED));
      worker.onmessage = (event: MessageEvent<VaultReply | typeof WORKER_READY>) => {
        if (event.data !== WORKER_READY) handler(event.data);
      };
      worker.onerror = broken;
      worker.onmessageerror = broken;
    },
    close: () => worker.terminate(),
  };
}

/** A started worker, or null once it has failed to start. */
export function startVaultWorker(): Promise<Worker | null> {
  if (typeof Worker === "undefined") return Promise.resolve(null);
  let worker: Worker;
  try {
    worker = new Worker(new URL("./vault.worker.ts", import.meta.url), { type: "module", name: "vault" });
  } catch {
    return Promise.resolve(null);
  }
  return new Promise((resolve) => {
    worker.onmessage = (event) => {
      if (event.data === WORKER_READY) resolve(worker);
    };
    worker.onerror = () => {
      worker.terminate();
      resolve(null);
    };
  });
}

/** The window's vault engine: in the worker when one starts, else on this thread over `db`. */
export async function vaultEngine(db: IDBDatabase, worker: Promise<Worker | null> = startVaultWorker()): Promise<VaultEngine> {
  const started = await worker;
  return started ? new WorkerVaultEngine(portOf(started)) : new MainVaultEngine(db, APP.kind);
}
