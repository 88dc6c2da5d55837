import { describe, expect, it } from "vitest";
import { createWriteGate, type JobResult } from "./write-gate";

describe("write tickets", () => {
  it.each<{ name: string; check?: () => boolean; job: () => JobResult | Promise<JobResult>; outcome: string; ran: boolean }>([
    { name: "a job that succeeds", job: async () => true, outcome: "completed", ran: true },
    { name: "a job that fails", job: async () => false, outcome: "failed", ran: true },
    { name: "a job that answers a word", job: async () => "cancelled" as const, outcome: "cancelled", ran: true },
    { name: "a job that throws", job: () => Promise.reject(new Error("boom")), outcome: "failed", ran: true },
    { name: "a check that says no", check: () => false, job: () => true, outcome: "refused", ran: false },
    { name: "a check that throws", check: () => { throw new Error("gone"); }, job: () => true, outcome: "failed", ran: false },
  ])("$name settles $outcome", async ({ check, job, outcome, ran }) => {
    const gate = createWriteGate();
    const ticket = gate.take(check);
    let calls = 0;
    const running = ticket.run(() => (calls++, job()));
    expect(ticket.state).toBe(ran ? "running" : outcome);
    expect(await running).toBe(outcome);
    expect(await ticket.settled).toBe(outcome);
    expect(ticket.state).toBe(outcome);
    expect(calls).toBe(ran ? 1 : 0);
    expect(gate.live()).toEqual([]);
  });

  it("a cancelled ticket never runs; cancel does not stop a running one; a ticket runs once", async () => {
    const gate = createWriteGate();
    const cancelled = gate.take();
    const running = gate.take();
    expect(gate.live()).toEqual([cancelled, running]);
    cancelled.cancel();
    let calls = 0;
    expect(await cancelled.run(() => (calls++, true))).toBe("cancelled");
    let finish!: (value: boolean) => void;
    const first = running.run(() => (calls++, new Promise<boolean>((r) => (finish = r))));
    running.cancel();
    const again = running.run(() => (calls++, false));
    expect(gate.live()).toEqual([running]);
    finish(true);
    expect(await Promise.all([first, again])).toEqual(["completed", "completed"]);
    expect(calls).toBe(1);
    expect(gate.live()).toEqual([]);
  });
});
