import { describe, expect, it, vi } from "vitest";
import { execOp, impactOf, opDef } from "../../core/index";

describe("op module loader", () => {
  it("rejects before it is set, then loads once for every caller", async () => {
    vi.resetModules();
    const { ops, setOps } = await import("./op-loader");
    await expect(ops()).rejects.toThrow("no op module: main.ts calls setOps()");
    const loader = vi.fn(() => Promise.resolve({ execOp, impactOf, opDef }));
    setOps(loader);
    const [a, b] = await Promise.all([ops(), ops()]);
    expect(a).toBe(b);
    expect(a.execOp).toBe(execOp);
    expect(loader).toHaveBeenCalledTimes(1);
  });

  it("tries a failed load again on the next call", async () => {
    vi.resetModules();
    const { ops, setOps } = await import("./op-loader");
    const loader = vi.fn().mockRejectedValueOnce(new Error("chunk failed")).mockResolvedValue({ execOp, impactOf, opDef });
    setOps(loader);
    await expect(ops()).rejects.toThrow("chunk failed");
    await expect(ops()).resolves.toMatchObject({ execOp });
  });
});
