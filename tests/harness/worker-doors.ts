// Test doors inside the vault worker of the test build, evaluated before the worker's own
// module: a page that sets `failNextWrite` makes the worker's next vault write fail as a full
// disk would. Harness messages never reach the vault.
let failNext = false;
const put = IDBObjectStore.prototype.put;
IDBObjectStore.prototype.put = function (this: IDBObjectStore, value: unknown, key?: IDBValidKey) {
  if (key === "current" && failNext) {
    failNext = false;
    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
  }
  return put.call(this, value, key);
};

self.addEventListener("message", (event) => {
  const data = (event as MessageEvent).data as { harness?: string } | null;
  if (data?.harness !== "fail-next-write") return;
  failNext = true;
  event.stopImmediatePropagation();
});
