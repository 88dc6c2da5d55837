// The window's vault worker: opens the store for itself and serves the page's vault requests.
import { WORKER_READY, type VaultRequest } from "../../core/vault/vault-messages";
import { openStore } from "../../core/vault/vault-store";
import { serveVault, WorkerVault } from "../../core/vault/worker-vault";
import { APP } from "./app-identity";

const scope = self as unknown as {
  postMessage(message: unknown, transfer: Transferable[]): void;
  onmessage: ((event: MessageEvent<VaultRequest & { id: number }>) => void) | null;
};

const vault = openStore(APP.kind).then((db) => new WorkerVault(db, APP.kind));
vault.catch(() => undefined);

scope.onmessage = (event) => void serveVault(vault, event.data, (reply, transfer) => scope.postMessage(reply, transfer));
scope.postMessage(WORKER_READY, []);
