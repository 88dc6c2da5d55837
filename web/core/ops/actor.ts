// Actors and the labels written into stamps and activity.
import type { Actor } from "./types";

export const OWNER = "sorvel";
export const RULE_ACTOR: Actor = Object.freeze({ who: "rule" });

/** The owner on this device; an empty device name reads as "mac". */
export function ownerActor(deviceName?: string | null): Actor {
  const device = typeof deviceName === "string" ? deviceName.trim() : "";
  return { who: OWNER, device: device || "mac" };
}

export function isOwner(actor: Actor): boolean {
  return actor.who === OWNER;
}

export function actorLabel(actor: Actor): string {
  if (actor.who !== OWNER) return actor.who;
  if (actor.device === "cli") return `${OWNER}/cli`;
  return `${OWNER}@${actor.device || "mac"}`;
}
