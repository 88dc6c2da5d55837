// A vault worker in the same process, for tests under Node: every request and reply is
// structured-cloned and delivered in a later task, in order, as a worker's messages are.
import type { VaultReply, VaultRequest } from "../../web/core/vault/vault-messages";
import { WorkerVaultEngine, type VaultPort } from "../../web/core/vault/worker-engine";
import { serveVault, WorkerVault } from "../../web/core/vault/worker-vault";

export function inProcessPort(db: IDBDatabase): VaultPort {
  const vault = Promise.resolve(new WorkerVault(db));
  let deliver: (reply: VaultReply) => void = () => undefined;
  let closed = false;
  return {
    post(message: VaultRequest & { id: number }) {
      const request = structuredClone(message);
      setTimeout(() => {
        if (closed) return;
        void serveVault(vault, request, (reply, transfer) => {
          const copy = structuredClone(reply, { transfer });
          setTimeout(() => !closed && deliver(copy));
        });
      });
    },
    listen(handler) {
      deliver = handler;
    },
    close() {
      closed = true;
    },
  };
}

export function inProcessEngine(db: IDBDatabase): WorkerVaultEngine {
  return new WorkerVaultEngine(inProcessPort(db));
}
