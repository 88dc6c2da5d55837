export {
  addDays,
  addMinutes,
  addMonths,
  countToTimestamp,
  daysBetween,
  daysInMonth,
  firstOfMonth,
  makeDay,
  minutesOfTime,
  parseCount,
  timeOfMinutes,
  validDay,
  weekday,
  weekStart,
} from "./dates";
export {
  DAY_RANGE_ORDER_MESSAGE,
  DAY_RANGE_TYPE_MESSAGE,
  parseDay,
  parseDayRange,
  parseMonth,
  parseTime,
  weekdayLookup,
  type DayRangeResult,
} from "./date-parse";
export {
  dailyNoteTitle,
  dayLabel,
  dayRangeLabel,
  durationLabel,
  headingDayLabel,
  longDate,
  monthLabel,
  numericDate,
  relativeDay,
  shortPastDay,
} from "./date-labels";
export { nextOccurrence, type Occurrence } from "./partial-date";
export { newId, typeOfId, idRest, isRecordId, ID_PATTERN, ID_ALPHABET } from "./ids";
export { normaliseText } from "./text";
export { slugify, uniqueSlug, slugFamily } from "./slug";
export { contentHash } from "./hash";
export { structurallyEqual } from "./equal";
export { OpError, isOpError, type OpErrorCode } from "./op-error";
export { COLOURS, type Colour } from "./colours";
export { TIMESTAMP_PATTERN, DAY_PATTERN, isCalendarDay, isPartialDate } from "./date-forms";
export * from "./records";
export { notePropertiesProblem, type NoteProperty } from "./properties";
export {
  TYPE_DEFINITIONS,
  PAGE_TYPES,
  typeDefinition,
  isPage,
  isKind,
  itemKind,
  noteTitle,
  noteSlug,
  recordRoute,
  displayTitle,
  shortName,
  type TypeDefinition,
} from "./record-types";
export { RELATIONS, relationTargets, type RelationDefinition } from "./relations";
export { folderAncestors, MAX_FOLDER_DEPTH } from "./folder-chain";
export { mergeActivity, MAX_ACTIVITY, type ActivityEntry } from "./activity";
export { cleanPrefs, type Prefs } from "./prefs";
export { checkNotebook, RESOURCE_ID_PATTERN, type Notebook, type Attachment, type Bookmark } from "./notebook";
export { normaliseRootFolder } from "./root-folder";
export { defaultDocument } from "./default-document";
export { upgradeVersion1 } from "./upgrade";
export {
  validateDocument,
  loadDocument,
  VaultFormatError,
  type VaultDocument,
  type VaultMeta,
  type LoadedDocument,
} from "./document";
export {
  VaultState,
  buildVaultState,
  applyChanges,
  emptyVaultState,
  type Change,
  type InboundLink,
  type TitleLookup,
} from "./vault-state";
export type {
  Actor,
  OpCall,
  OpArgs,
  OpResult,
  OpToast,
  ExecResult,
  ExecEnvironment,
  OpDefinition,
  OpContext,
  OpMode,
  OpRole,
  PatchOptions,
} from "./ops/types";
export { defineOp, opDef } from "./ops/define";
export { execOp } from "./ops/exec";
export { actorLabel, ownerActor, RULE_ACTOR } from "./ops/actor";
export { setItemRewrite, type ItemRewrite, type PlannedCall } from "./ops/rewrite";
export {
  newKey,
  deriveKey,
  deviceKey,
  seal,
  sealText,
  parseSealed,
  unseal,
  APP_KIND,
  type SealedVault,
  type VaultKey,
} from "./sealed-vault";
export { openStore, readCurrent, readDeviceAccess, writeCurrent, setDeviceAccess, type DeviceAccess } from "./vault-store";
export {
  createLocalBackend,
  LocalBackend,
  type Coordination,
  type LocalBackendOptions,
  type SubmitAnswer,
  type ReloadEvent,
} from "./local-backend";
export {
  VaultSession,
  createUnprotected,
  createProtected,
  openAutomatically,
  openWithPassphrase,
  type Opened,
} from "./vault-gate";
export { lockCoordination, VAULT_WRITE_LOCK } from "./vault-coordination";
export { IndexedDocument, commitDocument, validateCommitted, type CommitBatch } from "./vault-commit";
export { impactOf, type Impact } from "./ops/impact";
export { addIds } from "./ops/ids";
export { bulkLabel, MAX_BULK_STEPS } from "./ops/bulk";
export { appClock, createAppClock, setClockSource, wallClockMs, type AppClock } from "./ops/clock";
