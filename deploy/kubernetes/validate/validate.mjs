// Checks the manifests of deploy/kubernetes: every object against the Kubernetes API's
// schema (the models of the npm package kubernetes-models, generated from the API's
// OpenAPI document: types, required fields, enums, formats), then what the account's
// pods must keep, since the API's schema lets unknown field names through and so would
// not catch a misspelt security setting.
//   node validate.mjs DIR
import { readFileSync, readdirSync, existsSync } from "node:fs";
import { join } from "node:path";
import { parseAllDocuments } from "yaml";
import { Service } from "kubernetes-models/v1/Service";
import { StatefulSet } from "kubernetes-models/apps/v1/StatefulSet";

const models = { "v1/Service": Service, "apps/v1/StatefulSet": StatefulSet };
const dir = process.argv[2];
const problems = [];
const objects = [];

for (const file of readdirSync(dir).filter((f) => /\.ya?ml$/.test(f)).sort()) {
  for (const doc of parseAllDocuments(readFileSync(join(dir, file), "utf8"))) {
    if (doc.errors.length) { problems.push(`${file}: ${doc.errors[0].message}`); continue; }
    const object = doc.toJS();
    if (object == null) continue;
    const kind = `${object.apiVersion}/${object.kind}`;
    const Model = models[kind];
    if (!Model) { problems.push(`${file}: no schema here for ${kind}`); continue; }
    try {
      new Model(object).validate();
    } catch (error) {
      problems.push(`${file}: ${kind} ${object.metadata?.name}: ${error.message}`);
      continue;
    }
    objects.push({ file, kind, object });
  }
}

const expect = (ok, what) => { if (!ok) problems.push(what); };
const sets = objects.filter((o) => o.kind === "apps/v1/StatefulSet");
expect(sets.length === 1, "one StatefulSet");
for (const { file, object } of sets) {
  const where = `${file}: StatefulSet ${object.metadata.name}`;
  const pod = object.spec.template.spec;
  const sc = pod.securityContext ?? {};
  expect(sc.runAsNonRoot === true && sc.runAsUser === 10001 && sc.fsGroup === 10001,
    `${where}: runAsNonRoot, runAsUser 10001 and fsGroup 10001`);
  const profile = sc.seccompProfile ?? {};
  expect(profile.type === "Localhost" && profile.localhostProfile?.endsWith("/quor-seccomp.json")
    && existsSync(join(dir, "quor-seccomp.json")), `${where}: the Localhost seccomp profile shipped beside it`);
  expect(pod.terminationGracePeriodSeconds >= 10, `${where}: a grace period above the clean stop`);
  const volumes = Object.fromEntries((pod.volumes ?? []).map((v) => [v.name, v]));
  const bot = pod.containers.find((c) => c.name === "quor");
  expect(bot, `${where}: a container "quor"`);
  if (bot) {
    const csc = bot.securityContext ?? {};
    expect(csc.readOnlyRootFilesystem === true, `${where}: readOnlyRootFilesystem`);
    expect(csc.allowPrivilegeEscalation === false, `${where}: allowPrivilegeEscalation false`);
    expect(JSON.stringify(csc.capabilities?.drop) === '["ALL"]'
      && JSON.stringify(csc.capabilities?.add) === '["SYS_CHROOT"]', `${where}: all capabilities dropped but SYS_CHROOT`);
    const mounts = Object.fromEntries((bot.volumeMounts ?? []).map((m) => [m.mountPath, m.name]));
    expect(volumes[mounts["/dev/shm"]]?.emptyDir?.medium === "Memory", `${where}: /dev/shm a memory-backed emptyDir`);
    expect(volumes[mounts["/tmp"]]?.emptyDir, `${where}: /tmp an emptyDir`);
    expect(object.spec.volumeClaimTemplates?.some((t) => t.metadata.name === mounts["/data"]),
      `${where}: /data a claim of the template`);
    expect(bot.livenessProbe?.httpGet?.path === "/healthz" && bot.readinessProbe?.httpGet?.path === "/readyz",
      `${where}: liveness on /healthz, readiness on /readyz`);
    const port = bot.ports?.find((p) => p.name === bot.readinessProbe?.httpGet?.port)?.containerPort;
    expect(port === 9464, `${where}: the probes on port 9464`);
    expect(bot.resources?.requests?.memory && bot.resources?.limits?.memory, `${where}: memory requests and limits`);
  }
  for (const c of pod.initContainers ?? []) {
    expect(c.securityContext?.readOnlyRootFilesystem === true
      && JSON.stringify(c.securityContext?.capabilities?.drop) === '["ALL"]', `${where}: init container ${c.name} restricted`);
  }
  const secrets = Object.values(volumes).filter((v) => v.secret);
  expect(secrets.length === 1 && (pod.initContainers ?? []).some((c) =>
    c.volumeMounts?.some((m) => m.name === secrets[0].name)) && !bot?.volumeMounts?.some((m) => m.name === secrets[0].name),
    `${where}: the Secret mounted in the init container only`);
}
for (const { file, object } of objects)
  expect(!JSON.stringify(object).match(/[Pp]assword=|Email=/), `${file}: a secret value in a manifest`);

// The seccomp profile: well-formed, a deny default, and what the engine's sandbox needs.
const seccomp = JSON.parse(readFileSync(join(dir, "quor-seccomp.json"), "utf8"));
const allowed = new Set(seccomp.syscalls.filter((s) => s.action === "SCMP_ACT_ALLOW" && !s.args).flatMap((s) => s.names));
expect(seccomp.defaultAction === "SCMP_ACT_ERRNO", "quor-seccomp.json: denies by default");
for (const name of ["clone", "clone3", "unshare", "chroot", "socket", "seccomp", "prctl"])
  expect(allowed.has(name), `quor-seccomp.json: allows ${name}`);
for (const name of ["mount", "pivot_root", "kexec_load", "init_module", "bpf", "setns"])
  expect(!allowed.has(name), `quor-seccomp.json: keeps ${name} out`);

if (problems.length) {
  for (const p of problems) console.error(`manifests: ${p}`);
  process.exit(1);
}
console.log(`manifests: ${objects.length} objects valid against the Kubernetes API schema (kubernetes-models), the account's rules and the seccomp profile hold`);
