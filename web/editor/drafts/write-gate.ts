// Reservations for later writes. A ticket's check runs when its job is about to run, so a
// save scheduled before the vault was locked or the editor moved on settles without writing.
export type TicketOutcome = "completed" | "refused" | "failed" | "cancelled";
export type TicketState = "reserved" | "running" | TicketOutcome;
/** An outcome word, or true for `completed` and false for `failed`. */
export type JobResult = TicketOutcome | boolean;

export interface WriteTicket {
  readonly state: TicketState;
  /** Resolves with the outcome once the ticket settles. */
  readonly settled: Promise<TicketOutcome>;
  /** Runs `job` on a reserved ticket; on any other it only answers the outcome. */
  run(job: () => JobResult | Promise<JobResult>): Promise<TicketOutcome>;
  /** Settles a reserved ticket as `cancelled`. */
  cancel(): void;
}

export interface WriteGate {
  take(check?: () => boolean): WriteTicket;
  /** The tickets not yet settled, oldest first. */
  live(): WriteTicket[];
}

const outcomeOf = (result: JobResult): TicketOutcome => (result === true ? "completed" : result === false ? "failed" : result);

export function createWriteGate(): WriteGate {
  const tickets = new Set<WriteTicket>();

  function take(check: () => boolean = () => true): WriteTicket {
    let state: TicketState = "reserved";
    let resolve!: (outcome: TicketOutcome) => void;
    const settled = new Promise<TicketOutcome>((r) => (resolve = r));
    const settle = (outcome: TicketOutcome) => {
      state = outcome;
      tickets.delete(ticket);
      resolve(outcome);
      return outcome;
    };
    const ticket: WriteTicket = {
      get state() {
        return state;
      },
      settled,
      async run(job) {
        if (state !== "reserved") return settled;
        state = "running";
        try {
          if (!check()) return settle("refused");
        } catch {
          return settle("failed");
        }
        try {
          return settle(outcomeOf(await job()));
        } catch {
          return settle("failed");
        }
      },
      cancel() {
        if (state === "reserved") settle("cancelled");
      },
    };
    tickets.add(ticket);
    return ticket;
  }

  return { take, live: () => [...tickets] };
}
