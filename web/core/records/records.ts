// Record schemas. Every object admits members it does not name: validation only
// rejects named members with wrong values and missing required members.
import { COLOURS } from "./colours";
import { DAY_PATTERN, TIMESTAMP_PATTERN, isPartialDate } from "../dates/date-forms";
import { ID_PATTERN } from "./ids";
import { z } from "./zod";

export const RANK_PATTERN = /^[0-9A-Za-z]{1,64}$/;
export const HANDLE_PATTERN = /^[a-z0-9][a-z0-9-]*$/;
export const TAG_PATTERN = /^[a-z][a-z0-9-]*$/;
export const GROUP_KEY_PATTERN = /^[a-z][a-z0-9-]{0,23}$/;
export const MAIL_REF_PATTERN = /^mail:t_[a-z2-7]{16,64}$/;

export const PARTIAL_DATE_MESSAGE = "isn't a date (write 2026-03-14, or --03-14 without the year)";

const recordId = z.string().regex(ID_PATTERN);
const timestamp = z.string().regex(TIMESTAMP_PATTERN);
const day = z.string().regex(DAY_PATTERN);
const amount = z.int();
const partialDate = z.string({ error: PARTIAL_DATE_MESSAGE }).refine(isPartialDate, PARTIAL_DATE_MESSAGE);
const colour = z.enum(COLOURS);
const groupKey = z.string().regex(GROUP_KEY_PATTERN);

export const reminderEntrySchema = z.looseObject({
  key: z.string().min(1),
  at: timestamp.optional(),
  offset: z.int().optional(),
  from: z.enum(["time", "deadline"]).optional(),
  label: z.string().max(80).optional(),
  fired: timestamp.optional(),
  snoozed: timestamp.optional(),
  handled: timestamp.optional(),
  accept: z.literal(false).optional(),
  by: z.looseObject({ who: z.string() }).optional(),
});

const base = {
  id: recordId,
  slug: z.string().min(1).max(200),
  title: z.string().max(300).nullable(),
  aliases: z.array(z.string()),
  archived: timestamp.nullable(),
  created: timestamp,
  createdBy: z.string(),
  updated: timestamp,
  updatedBy: z.string(),
  demo: z.literal(true).optional(),
  ids: z.array(recordId).optional(),
  reminders: z.array(reminderEntrySchema).optional(),
  seeded: z.literal(true).optional(),
};

function record<T extends string, S extends z.core.$ZodLooseShape>(type: T, shape: S) {
  return z.looseObject({ ...base, type: z.literal(type), ...shape });
}

// --- item and its facets

export const taskFacetSchema = z
  .looseObject({
    status: z.enum(["todo", "doing", "waiting", "done"]),
    done: timestamp.nullable(),
    day: day.optional(),
    deadline: day.optional(),
    duration: z.int().positive().optional(),
    rank: z.string().regex(RANK_PATTERN).optional(),
    repeat: z.enum(["daily", "weekly", "monthly", "yearly"]).optional(),
  })
  .refine((task) => (task.status === "done") === (task.done !== null), {
    error: "status done must match done",
    path: ["status"],
  });

export const timeFacetSchema = z.looseObject({
  start: timestamp,
  end: timestamp,
  allDay: z.boolean(),
  source: z.enum(["seed", "ical", "google", "kora"]),
  calendar: z.string().min(1).max(200).optional(),
  location: z.string().optional(),
  description: z.string().optional(),
  uid: z.string().optional(),
  gone: timestamp.optional(),
});

export const bodyFacetSchema = z.looseObject({
  folder: recordId,
  date: day.optional(),
  title: z.string().optional(),
  slug: z.string().optional(),
  // Checked entry by entry before the schema runs, with messages of its own.
  properties: z.array(z.unknown()).optional(),
  outside: z.boolean().optional(),
});

export const linksFacetSchema = z.looseObject({
  people: z.array(recordId).optional(),
  project: recordId.optional(),
  place: recordId.optional(),
  about: z.union([recordId, z.string().regex(MAIL_REF_PATTERN)]).optional(),
  aboutAt: z.int().min(0).optional(),
});

export const itemSchema = record("item", {
  title: z.string().min(1).max(2000),
  task: taskFacetSchema.optional(),
  time: timeFacetSchema.optional(),
  body: bodyFacetSchema.optional(),
  links: linksFacetSchema.optional(),
});

// --- folders and pages

export const folderSchema = record("folder", {
  tree: z.enum(["notes", "wiki"]),
  parent: recordId.nullable(),
  dir: z.string().min(1),
  locked: z.boolean(),
  bind: recordId.optional(),
  role: z.string().optional(),
  zelnoOrder: z.array(recordId).optional(),
});

const contactEntry = z.looseObject({
  value: z.string().min(1).max(500),
  label: z.string().max(40).optional(),
  pref: z.literal(true).optional(),
});

const contactList = z
  .array(contactEntry)
  .max(20)
  .refine((list) => list.filter((entry) => entry.pref === true).length <= 1, "only one entry can be primary")
  .optional();

const importFilled = z.looseObject({ importId: z.string(), fields: z.array(z.string()) });

// Members a person and an organisation share.
const party = {
  handle: z.string().regex(HANDLE_PATTERN),
  emails: contactList,
  phones: contactList,
  addresses: contactList,
  urls: contactList,
  groups: z.array(groupKey).optional(),
  groupsOff: z.array(groupKey).optional(),
  iban: z.string().max(40).optional(),
  source: z.enum(["manual", "import", "mail"]).optional(),
  importId: z.string().optional(),
  importFilled: importFilled.optional(),
  paymentTerms: z.int().min(0).max(365).optional(),
};

export const personSchema = record("person", {
  folder: recordId,
  ...party,
  tags: z.array(z.string()),
  org: recordId.optional(),
  role: z.string().optional(),
  language: z.string().optional(),
  country: z.string().optional(),
  channel: z.enum(["WhatsApp", "Viber", "Email", "SMS"]).optional(),
  isYou: z.literal(true).optional(),
  firstName: z.string().max(200).optional(),
  lastName: z.string().max(200).optional(),
  nickname: z.string().max(200).optional(),
  pronouns: z.string().max(40).optional(),
  otherOrgs: z
    .array(z.looseObject({ org: recordId, role: z.string().optional() }))
    .max(20)
    .optional(),
  birthday: partialDate.optional(),
  metOn: partialDate.optional(),
  dates: z
    .array(
      z.looseObject({
        kind: z.enum(["anniversary", "nameday", "other"]),
        label: z.string().max(40).optional(),
        date: partialDate,
      }),
    )
    .max(20)
    .optional(),
  relations: z
    .array(
      z.looseObject({
        to: recordId.optional(),
        name: z.string().max(200).optional(),
        kind: z.enum([
          "partner",
          "parent",
          "child",
          "sibling",
          "relative",
          "friend",
          "colleague",
          "manager",
          "report",
          "introducedBy",
          "introduced",
          "other",
        ]),
        label: z.string().max(40).optional(),
      }),
    )
    .max(50)
    .optional(),
  howWeMet: z.string().max(500).optional(),
  keepInTouch: z.enum(["2w", "1m", "3m", "6m", "1y"]).optional(),
  lastTouch: day.optional(),
  billingAddress: z.string().max(500).optional(),
  rate: amount.optional(),
  importNote: z.string().max(5000).optional(),
});

export const noteSchema = record("note", {
  folder: recordId,
  date: day.optional(),
  event: recordId.optional(),
});

export const topicSchema = record("topic", {
  folder: recordId,
  sources: z.array(recordId),
  maintainedBy: z.literal("ovra").optional(),
  kind: z.enum(["topic", "analysis", "source", "overview", "index", "log"]).optional(),
  tags: z.array(z.string()).optional(),
});

export const orgSchema = record("org", {
  folder: recordId,
  ...party,
  short: z.string().optional(),
  kind: z.enum(["Company", "Sole proprietor", "Public body", "Own company"]).optional(),
  taxId: z.string().optional(),
  website: z.string().optional(),
  defaultCategory: z.string().optional(),
  related: recordId.optional(),
});

export const placeSchema = record("place", {
  folder: recordId,
  tag: z.string().regex(TAG_PATTERN),
  kind: z.enum(["Short-term rental", "Long-term rental", "Home", "Other"]),
  address: z.string(),
  color: colour,
  sharedMeters: z.boolean(),
  units: z.array(z.looseObject({ unit: z.string(), person: recordId })),
  readings: z.array(z.looseObject({ id: z.string(), unit: z.string(), date: day, liters: z.number().min(0) })),
  utilitiesToTenant: z.boolean(),
  monthlyBills: z.array(z.string()),
  touristTax: z.looseObject({ adult: amount, child: amount }).optional(),
});

export const projectSchema = record("project", {
  folder: recordId,
  tag: z.string().regex(TAG_PATTERN),
  status: z.enum(["Active", "Paused", "Done"]),
  client: recordId.optional(),
  repo: z.string().optional(),
  rate: amount.optional(),
  color: colour.optional(),
});

export const settingsSchema = record("settings", {
  business: z.looseObject({
    name: z.string(),
    owner: z.string(),
    address: z.string(),
    email: z.string(),
    phone: z.string(),
    iban: z.string(),
    bic: z.string(),
    taxNo: z.string(),
    regNo: z.string(),
  }),
  vatNote: z.string(),
  paymentTerms: z.int(),
  ddv: z.looseObject({ threshold: amount, countRent: z.boolean() }),
  categories: z.array(z.string()),
  // For settings this replaces the base list of reminder entries.
  reminders: z.looseObject({ lockScreenSafe: z.boolean() }).optional(),
  groups: z
    .array(
      z.looseObject({
        key: groupKey,
        label: z.string().min(1).max(40),
        rank: z.string(),
        auto: z.enum(["invoice", "stay", "lease", "bill", "ownCompany"]).nullable(),
        hidden: z.literal(true).optional(),
      }),
    )
    .optional(),
  imports: z
    .array(
      z.looseObject({
        id: z.string(),
        at: z.string(),
        actor: z.string(),
        created: z.int(),
        merged: z.int(),
        undone: z.unknown().optional(),
      }),
    )
    .optional(),
});

// Types this edition never creates: only the base members are checked.
const LEGACY_TYPES = [
  "invoice",
  "bill",
  "stay",
  "todo",
  "event",
  "proposal",
  "security",
  "txn",
  "series",
  "timeentry",
  "transcript",
  "mark",
] as const;

export const recordSchemas: ReadonlyMap<string, z.ZodType> = new Map<string, z.ZodType>([
  ["item", itemSchema],
  ["folder", folderSchema],
  ["note", noteSchema],
  ["topic", topicSchema],
  ["person", personSchema],
  ["org", orgSchema],
  ["place", placeSchema],
  ["project", projectSchema],
  ["settings", settingsSchema],
  ...LEGACY_TYPES.map((type): [string, z.ZodType] => [type, record(type, {})]),
]);

/** Any record: the base members typed loosely, every other member unknown. */
export interface VaultRecord {
  id: string;
  type: string;
  slug: string;
  title: string | null;
  aliases: string[];
  archived: string | null;
  created: string;
  createdBy: string;
  updated: string;
  updatedBy: string;
  ids?: string[];
  [member: string]: unknown;
}

export type ItemRecord = z.infer<typeof itemSchema>;
export type TaskFacet = z.infer<typeof taskFacetSchema>;
export type TimeFacet = z.infer<typeof timeFacetSchema>;
export type BodyFacet = z.infer<typeof bodyFacetSchema>;
export type LinksFacet = z.infer<typeof linksFacetSchema>;
export type ReminderEntry = z.infer<typeof reminderEntrySchema>;
export type FolderRecord = z.infer<typeof folderSchema>;
export type PersonRecord = z.infer<typeof personSchema>;
export type OrgRecord = z.infer<typeof orgSchema>;
export type TopicRecord = z.infer<typeof topicSchema>;
export type PlaceRecord = z.infer<typeof placeSchema>;
export type ProjectRecord = z.infer<typeof projectSchema>;
export type SettingsRecord = z.infer<typeof settingsSchema>;
