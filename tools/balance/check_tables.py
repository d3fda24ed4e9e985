#!/usr/bin/env python3
"""Content checks and a balance simulation for the game tables in assets/Config.

    python3 tools/balance/check_tables.py            # checks, reach table, balance summary
    python3 tools/balance/check_tables.py --quick    # checks only

Checks: every table parses, rows carry exactly the record fields, ids are unique and every reference resolves
(bullet unlock stages, stage monsters, scaling rows, starting effects, guide prerequisites), skill texts,
effect texts, act scripts and collider descriptions follow the game's grammar, and both language files hold
the same keys, covering every table entry. Exit status 1 when any check fails.

The simulation is a model, not the game: a player who hits 80 % of shots, a quarter of them on a vital area,
fires the four starting bullets in slot order and reloads by hand when all are used, with the damage factor
of reforged effects the scaling counts on. It prints, per stage, the lowest rank that wins four times in five,
and a whole playthrough of a player who spends every coin on levels (battle bullets first, then the rank, then
reserve bullets), with and without reforging.

    python3 tools/balance/check_tables.py --write-scaling   # rewrites ConfigStatLvScale from its formula first
"""
import json, math, os, random, re, sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
CFG = os.path.join(ROOT, 'assets', 'Config')
LOC = os.path.join(ROOT, 'assets', 'Localization')

FIELDS = {
    'ConfigBullet': ['Id', 'Name', 'Icon', 'Res', 'Collision', 'AtkFx', 'AtkSFx', 'Weight', 'SpName', 'SpSkill',
                     'Description', 'Atk', 'ExAtk', 'CoinCost', 'UnlockStage'],
    'ConfigBulletExEff': ['Id', 'Name', 'Rarity', 'Group', 'Weight', 'Effect', 'Description'],
    'ConfigMonster': ['Id', 'Name', 'Hp', 'Atk', 'Position', 'Res', 'Act', 'Height', 'RotateZ', 'NormalColl1',
                      'NormalColl2', 'CrtColl', 'AtkAnim', 'AtkPoint', 'AtkFx', 'AtkSFx'],
    'ConfigPCHp': ['Level', 'Hp', 'Cost'],
    'ConfigStage': ['Id', 'Name', 'Level', 'Scene', 'Monsters', 'BattleGold', 'StageDia', 'GoldDaily', 'DiaDaily'],
    'ConfigStatLvScale': ['Level', 'HpScale', 'AtkScale'],
    'ConfigGuide': ['ID', 'PiD', 'Imgs'],
}
OPTIONAL = {'RotateZ', 'AtkPoint', 'PiD'}
SKILLS = {'None': 0, 'SpdScale': 1, 'Ex1AtkOnAny': 1, 'Ex2AtkOnCP3': 1, 'AddCPOnKill': 1, 'RndCPOnHit': 2,
          'BombAtGround': 0, 'GravityScale': 1, 'LoadOnHit': 0, 'ExLoad': 1, 'RndLoadOnKeyHit': 0,
          'RndLoadOnEmpty': 0, 'RiskyKeyHit': 0, 'RndKeyHit': 1, 'KeyHitNoSight': 0, 'KeyHitHpLost': 1}
SIMPLE_ACTS = {'atk', 'crtAtk', 'guard', 'heal', 'standby'}
SPEED = {1: 1.6, 2: 1.4, 3: 1.2, 4: 1.1, 5: 1.0}
problems = []


def bad(table, row, field, msg):
    problems.append('%s row %s field %s: %s' % (table, row, field, msg))


def load(name):
    with open(os.path.join(CFG, name + '.json'), encoding='utf-8') as f:
        raw = f.read()
    if raw.startswith('\ufeff'):
        bad(name, '-', '-', 'starts with a byte-order mark')
    data = json.loads(raw)
    if not isinstance(data, list):
        bad(name, '-', '-', 'is not a JSON array')
        return []
    for i, row in enumerate(data, 1):
        if not isinstance(row, dict):
            bad(name, i, '-', 'is not an object')
            continue
        for k in row:
            if k not in FIELDS[name]:
                bad(name, i, k, 'names no field of the record')
        for k in FIELDS[name]:
            if k not in row and k not in OPTIONAL:
                bad(name, i, k, 'missing')
    return data


def num(t):
    try:
        float(t)
        return True
    except ValueError:
        return False


def collider(table, row, field, text, allow_empty):
    if text == '':
        if not allow_empty:
            bad(table, row, field, 'must describe a collider')
        return None
    p = text.split(',')
    if p[0] not in ('box', 'cap', 'cir') or len(p) != (4 if p[0] == 'cir' else 5) or not all(num(x) for x in p[1:]):
        bad(table, row, field, 'malformed collider description %r' % text)
        return None
    return (p[0],) + tuple(float(x) * 0.01 for x in p[1:])


def check():
    t = {n: load(n) for n in FIELDS}
    ids = lambda name, key: [r.get(key) for r in t[name]]
    for name, key in (('ConfigBullet', 'Id'), ('ConfigBulletExEff', 'Id'), ('ConfigMonster', 'Id'),
                      ('ConfigStage', 'Id'), ('ConfigStage', 'Level'), ('ConfigPCHp', 'Level'),
                      ('ConfigStatLvScale', 'Level'), ('ConfigGuide', 'ID')):
        seen = set()
        for i, v in enumerate(ids(name, key), 1):
            if v in seen:
                bad(name, i, key, 'duplicate %s' % v)
            seen.add(v)
    stage_ids = set(ids('ConfigStage', 'Id'))
    eff = {r['Id']: r for r in t['ConfigBulletExEff']}
    mon = {r['Id']: r for r in t['ConfigMonster']}
    # bullets
    skills_used, weights, starters = set(), set(), 0
    for i, b in enumerate(t['ConfigBullet'], 1):
        for f in ('Atk', 'ExAtk', 'CoinCost'):
            if not (isinstance(b.get(f), list) and len(b[f]) == 3):
                bad('ConfigBullet', i, f, 'needs three coefficients')
        if b.get('Weight') not in SPEED:
            bad('ConfigBullet', i, 'Weight', 'must be 1 to 5')
        weights.add(b.get('Weight'))
        if b.get('UnlockStage') == 0:
            starters += 1
        elif b.get('UnlockStage') not in stage_ids:
            bad('ConfigBullet', i, 'UnlockStage', 'no stage with Id %s' % b.get('UnlockStage'))
        sk = b.get('SpSkill', '')
        parts = sk.split(',') if sk else ['None']
        name = next((s for s in SKILLS if s.lower() == parts[0].lower()), None)
        if name is None:
            bad('ConfigBullet', i, 'SpSkill', 'no skill named %r' % parts[0])
        else:
            skills_used.add(name)
            vals = [x for x in parts[1:] if num(x)]
            if len(vals) < SKILLS[name]:
                bad('ConfigBullet', i, 'SpSkill', '%s needs %d numbers' % (name, SKILLS[name]))
        if bool(sk) != bool(b.get('SpName')):
            bad('ConfigBullet', i, 'SpName', 'a skill needs a name and only a skill has one')
        collider('ConfigBullet', i, 'Collision', b.get('Collision', ''), False)
        snd = b.get('AtkSFx', '')
        if len(snd.split('_')) > 2:
            bad('ConfigBullet', i, 'AtkSFx', 'battle names with more than one "_" are cut by the sound player')
    if starters < 4:
        bad('ConfigBullet', '-', 'UnlockStage', 'fewer than four starting bullets')
    for s in SKILLS:
        if s not in skills_used:
            bad('ConfigBullet', '-', 'SpSkill', 'no bullet has the skill %s' % s)
    for w in SPEED:
        if w not in weights:
            bad('ConfigBullet', '-', 'Weight', 'no bullet of weight %d' % w)
    # effects
    keys_used = set()
    for i, e in enumerate(t['ConfigBulletExEff'], 1):
        if e.get('Rarity') not in (1, 2, 3, 4, 5):
            bad('ConfigBulletExEff', i, 'Rarity', 'must be 1 to 5')
        p = e.get('Effect', '').split(',')
        k, a = p[0], p[1:]
        need = {'exDmg': 1, 'weightMod': 2, 'exDmgAtLowHp': 2, 'addExCP': 1, 'exDmgByEnemyHpLost': 1}
        if k.startswith('crt'):
            kind, n = ('crtDmg' if k.endswith('Dmg') else 'crt'), 1
        elif k.startswith('fin') or k.startswith('stock'):
            head = 'fin' if k.startswith('fin') else 'stock'
            ends = ('Shld', 'Dmg') if head == 'fin' else ('Shld', 'Dmg', 'Cri')
            end = next((x for x in ends if k.endswith(x)), None)
            if end is None:
                bad('ConfigBulletExEff', i, 'Effect', '%r changes nothing' % k)
            kind, n = head + ('All' if 'All' in k else '') + (end or ''), 2
        elif k in need:
            kind, n = k, need[k]
        else:
            bad('ConfigBulletExEff', i, 'Effect', 'unknown key %r' % k)
            continue
        keys_used.add(kind)
        if len(a) < n or not all(num(x) for x in a[:n]):
            bad('ConfigBulletExEff', i, 'Effect', '%r needs %d numeric arguments' % (k, n))
    for k in ('exDmg', 'crtDmg', 'crt', 'weightMod', 'finDmg', 'finShld', 'finAllDmg', 'finAllShld', 'stockDmg',
              'stockShld', 'stockCri', 'stockAllDmg', 'stockAllCri', 'exDmgAtLowHp', 'addExCP', 'exDmgByEnemyHpLost'):
        if k not in keys_used:
            bad('ConfigBulletExEff', '-', 'Effect', 'no effect uses %s' % k)
    # The bonus the rarity buys, and the texts that show it.
    with open(os.path.join(LOC, 'English.json'), encoding='utf-8') as f:
        en = json.load(f)
    for i, e in enumerate(t['ConfigBulletExEff'], 1):
        p = e.get('Effect', '').split(',')
        if p[0] not in BONUS_UNIT or not num(p[-1]):
            continue
        v = float(p[-1])
        if e.get('Rarity') in RARITY_STEP and e['Rarity'] >= KEPT_FROM:
            want = bonus_for(p[0], e['Rarity'])
            if abs(v - want) > 1e-9:
                bad('ConfigBulletExEff', i, 'Effect', 'a rarity-%d %s gives %g, its unit times the step %g'
                    % (e['Rarity'], p[0], want, RARITY_STEP[e['Rarity']]))
        shown = bonus_text(p[0], v)
        if shown is None:
            continue
        texts = (('Name', e.get('Name', '')), ('Description', e.get('Description', '')),
                 ('English name', en.get('effect.%s.name' % e.get('Id'), '')))
        for field, text in texts:
            # Not a part of a larger number: "+2%" is not shown by "+12%".
            if not re.search(r'(?<![\d.])' + re.escape(shown[1:]) + r'(?![\d.])', text) or shown[0] not in text:
                bad('ConfigBulletExEff', i, field, '%r does not show the bonus %s' % (text, shown))
    for i in range(2995, 3000):
        if i not in eff:
            bad('ConfigBulletExEff', '-', 'Id', 'starting effect %d missing' % i)
    for r in range(1, 6):
        if not any(e.get('Rarity') == r for e in eff.values()):
            bad('ConfigBulletExEff', '-', 'Rarity', 'rarity %d has no effect: its rolls yield nothing' % r)
    # monsters
    acts_used, shapes = set(), set()
    for i, m in enumerate(t['ConfigMonster'], 1):
        if len(m.get('Position', [])) != 2:
            bad('ConfigMonster', i, 'Position', 'needs two items for the random placement')
        for f, empty in (('NormalColl1', True), ('NormalColl2', True), ('CrtColl', False)):
            c = collider('ConfigMonster', i, f, m.get(f, ''), empty)
            if c:
                shapes.add(c[0])
        for entry in m.get('Act', '').split(';'):
            p = entry.split(',')
            acts_used.add(p[0])
            if p[0] in SIMPLE_ACTS:
                if len(p) < 2:
                    bad('ConfigMonster', i, 'Act', '%r needs a number' % entry)
            elif p[0] == 'rndAct':
                if len(p) < 3 or not all(x in SIMPLE_ACTS for x in p[1:]):
                    bad('ConfigMonster', i, 'Act', '%r needs two or more simple acts' % entry)
            elif p[0] == 'doubleAct':
                if len(p) != 3 or not all(x in SIMPLE_ACTS for x in p[1:]):
                    bad('ConfigMonster', i, 'Act', '%r needs exactly two simple acts' % entry)
                acts_used.update(p[1:])
            else:
                bad('ConfigMonster', i, 'Act', 'unknown act %r' % p[0])
        if len(m.get('AtkSFx', '').split('_')) > 2:
            bad('ConfigMonster', i, 'AtkSFx', 'battle names with more than one "_" are cut by the sound player')
    for a in SIMPLE_ACTS | {'rndAct', 'doubleAct'}:
        if a not in acts_used:
            bad('ConfigMonster', '-', 'Act', 'no monster uses %s' % a)
    for s in ('box', 'cap', 'cir'):
        if s not in shapes:
            bad('ConfigMonster', '-', 'NormalColl1', 'no monster uses the shape %s' % s)
    # stages, scaling, ranks, guides
    scale_levels = set(ids('ConfigStatLvScale', 'Level'))
    for i, s in enumerate(t['ConfigStage'], 1):
        if s.get('Level') != i:
            bad('ConfigStage', i, 'Level', 'stages must be numbered 1, 2, ... in table order')
        if not s.get('Monsters'):
            bad('ConfigStage', i, 'Monsters', 'empty')
        for m in s.get('Monsters', []):
            if m not in mon:
                bad('ConfigStage', i, 'Monsters', 'no monster with Id %s' % m)
        if s.get('Level') not in scale_levels:
            bad('ConfigStage', i, 'Level', 'no scaling row for this level')
    for i, s in enumerate(t['ConfigStage'], 1):
        if s.get('StageDia') != stage_diamonds(s.get('Level', 0)):
            bad('ConfigStage', i, 'StageDia', 'not %d, the diamond formula\'s' % stage_diamonds(s.get('Level', 0)))
    for i, (r, want) in enumerate(zip(t['ConfigStatLvScale'], scaling_rows(t)), 1):
        if r.get('HpScale') != want['HpScale'] or r.get('AtkScale') != want['AtkScale']:
            bad('ConfigStatLvScale', i, 'HpScale', 'not the scaling formula\'s row (%s, %s): rerun with --write-scaling'
                % (want['HpScale'], want['AtkScale']))
    # AtkScale never falls, nor HpScale up to stage 9. From stage 10 the load (lineup base HP x mean base attack
    # x script factor x both rows) rises stage by stage; HpScale alone may dip where a stage brings more monsters
    # than the one before.
    prev = (0, 0)
    for i, r in enumerate(t['ConfigStatLvScale'], 1):
        cur = (r.get('HpScale', 0), r.get('AtkScale', 0))
        if i <= 9 and cur[0] < prev[0]:
            bad('ConfigStatLvScale', i, 'HpScale', 'scaling falls')
        if cur[1] < prev[1]:
            bad('ConfigStatLvScale', i, 'AtkScale', 'scaling falls')
        prev = cur
    prev, scale_of = (0, 0), {r.get('Level'): r for r in t['ConfigStatLvScale']}
    for i, s in enumerate(t['ConfigStage'][9:], 10):
        row = scale_of.get(s.get('Level'))
        lineup = [mon[m] for m in s.get('Monsters', []) if m in mon]
        if not row or not lineup:
            continue
        cur = (sum(m['Hp'] for m in lineup) * sum(m['Atk'] for m in lineup) / len(lineup) * script_factor(lineup) *
               row.get('HpScale', 0) * row.get('AtkScale', 0), row.get('AtkScale', 0))
        if cur[0] < prev[0]:
            bad('ConfigStage', i, 'Monsters', 'the load of this stage falls below the one before')
        prev = cur
    prev = (0, 0)
    for i, r in enumerate(t['ConfigStatLvScale'], 1):
        if r.get('Level', 0) <= len(t['ConfigStage']):
            continue
        cur = (r.get('HpScale', 0), r.get('AtkScale', 0))
        if cur[0] < prev[0] or cur[1] < prev[1]:
            bad('ConfigStatLvScale', i, 'HpScale', 'scaling past the last stage falls')
        prev = cur
    for i, r in enumerate(t['ConfigPCHp'], 1):
        if r.get('Level') != i:
            bad('ConfigPCHp', i, 'Level', 'ranks must be 1, 2, ... in table order')
    if len(t['ConfigPCHp']) < 30:
        bad('ConfigPCHp', '-', '-', 'fewer than 30 ranks')
    guides = {g['ID']: g for g in t['ConfigGuide']}
    for gid in (3001, 3002, 3003, 3101, 3102, 3103):
        if gid not in guides:
            bad('ConfigGuide', '-', 'ID', 'guide %d missing' % gid)
    for i, g in enumerate(t['ConfigGuide'], 1):
        p = g.get('PiD')
        if p not in (None, 0) and p not in guides:
            bad('ConfigGuide', i, 'PiD', 'no guide %s' % p)
        if not g.get('Imgs'):
            bad('ConfigGuide', i, 'Imgs', 'no pictures')
    if guides.get(3003, {}).get('PiD') != 3001:
        bad('ConfigGuide', '-', 'PiD', 'guide 3003 must follow 3001')
    # language files
    lang = {}
    for n in ('Chinese', 'English'):
        with open(os.path.join(LOC, n + '.json'), encoding='utf-8') as f:
            lang[n] = json.load(f)
    if list(lang['Chinese']) != list(lang['English']):
        problems.append('Localization: Chinese and English hold different keys')
    want = (['bullet.%d.name' % b['Id'] for b in t['ConfigBullet']] +
            ['effect.%d.name' % e for e in eff] + ['monster.%d.name' % m for m in mon] +
            ['stage.%d.name' % s['Id'] for s in t['ConfigStage']] +
            ['guide.' + p for g in t['ConfigGuide'] for p in g.get('Imgs', [])])
    for k in want:
        for n in lang:
            if k not in lang[n]:
                problems.append('Localization/%s: missing %s' % (n, k))
    for b in t['ConfigBullet']:
        if lang['Chinese'].get('bullet.%d.name' % b['Id']) not in (None, b['Name']):
            problems.append('Localization/Chinese: bullet.%d.name differs from the table' % b['Id'])
    for e in eff.values():
        if lang['Chinese'].get('effect.%d.name' % e['Id']) not in (None, e['Name']):
            problems.append('Localization/Chinese: effect.%d.name differs from the table' % e['Id'])
    return t


# ---------------------------------------------------------------------------------------------------------------
# Monster scaling (ConfigStatLvScale) by formula. The "load" of a stage is the lineup's base HP times its mean
# base attack times both scale rows: the HP the player must take off times the hits the player takes while doing it.
# The load counts the lineup's act scripts (script_factor): a lineup that hits more often or heals carries less HP.
# Stages 1-9 stay within what a rank-1 character with the bullets collected on the way can carry, so that levels
# are a choice there; from stage 10 the load follows the levelling player, rising by LOAD_GROWTH a stage (the
# strength of the rank such a player arrives with), times reforge_factor(s), the damage factor of a reforged
# battle set: 1 up to stage 19, REFORGE_FULL from the snow's boss (stage 20) on. It comes as one step so that a
# player who never reforges has not already levelled past it on the stages before, where losing pays coins.
# HpScale is the load's share left after AtkScale, rounded to 5: it dips on a stage of five monsters after one
# of four, where the load still rises.
EARLY_HP = {1: 50, 2: 60, 3: 65}          # then 58 + 2 s up to stage 9
LOAD_AT_10, LOAD_GROWTH = 27000, 1.2
LOAD_GROWTH_PAST = 1.1                    # a level past the last stage (its lineup again): about a rank's worth
ATK_BASE, ATK_STEP = 120, 1               # AtkScale: 120 up to stage 10, then 1 a stage: the load is mostly HP
REFORGE_FULL, REFORGE_FROM, REFORGE_BY = 1.35, 19, 20


# Effects a reforge keeps (rarity 3 and up that add damage to a shot) give their kind's unit of bonus times
# their rarity's step, each step the sum of the two before it: a rarer kept effect is clearly worth the diamonds
# that find it. Rarities 1 and 2 are rolled away and may stray from the ladder.
RARITY_STEP = {1: 1.0, 2: 1.5, 3: 2.5, 4: 4.0, 5: 6.5}
KEPT_FROM = 3
BONUS_UNIT = {'exDmg': 0.08, 'crt': 0.06, 'crtDmg': 0.25, 'weightMod': 0.04, 'finDmg': 0.4, 'finAllDmg': 0.1,
              'stockDmg': 0.12, 'stockAllDmg': 0.04, 'stockCri': 0.08, 'stockAllCri': 0.05,
              'exDmgByEnemyHpLost': 0.002}
FACTOR_KEYS = {'finDmg', 'finAllDmg', 'stockDmg', 'stockAllDmg'}  # shown as "×1.4", the others as "+20%"


def bonus_for(key, rarity):
    """The bonus of a kept effect, rounded half up to a whole percent (a tenth of one for the execute's)."""
    scale = 1000 if key == 'exDmgByEnemyHpLost' else 100
    return math.floor(BONUS_UNIT[key] * RARITY_STEP[rarity] * scale + 0.5 + 1e-9) / scale


def bonus_text(key, v):
    """How an effect's texts write its bonus: "×1.65" for a factor, "+20%" for a bonus (per 10 % of the enemy's
    HP lost for the execute); None for no bonus."""
    if v == 0:
        return None
    if key in FACTOR_KEYS:
        return '×%g' % round(1 + v, 4)
    return '+%g%%' % round(v * (1000 if key == 'exDmgByEnemyHpLost' else 100), 4)


def stage_diamonds(level):
    """StageDia: 30 at stage 1 (the starting 200 become enough for the first reroll), rising so that a player
    who clears every stage has a reroll or more a stage from the desert on; doubled on a boss stage."""
    n = level - 1
    return (30 + 20 * n + 3 * n * n) * (2 if level % 4 == 0 else 1)


def reforge_factor(level):
    return 1 + (REFORGE_FULL - 1) * min(1.0, max(0.0, (level - REFORGE_FROM) / (REFORGE_BY - REFORGE_FROM)))


ACT_HITS = {'atk': 1, 'crtAtk': 1.5, 'guard': 0, 'standby': 0, 'heal': 0}
SCRIPT_REF = 0.85  # the script factor of a plain lineup: the load formula's unit


def script_factor(lineup):
    """How hard a lineup's act scripts hit and hold on, per point of base attack: the attacks a monster act
    lands on average (a critical attack as 1.5, a double act as its two parts, a random act as the mean of its
    choices), raised for the share of acts that heal (30 % of the monster's HP each, so a fight runs longer)."""
    def acts(m):
        out = []
        for e in m['Act'].split(';'):
            p = e.split(',')
            if p[0] == 'rndAct':
                out.append((sum(ACT_HITS[x] for x in p[1:]) / len(p[1:]), p[1:].count('heal') / len(p[1:])))
            elif p[0] == 'doubleAct':
                out.append((sum(ACT_HITS[x] for x in p[1:]), 1.0 if 'heal' in p[1:] else 0.0))
            else:
                out.append((ACT_HITS[p[0]], 1.0 if p[0] == 'heal' else 0.0))
        return sum(a for a, _ in out) / len(out), sum(h for _, h in out) / len(out)
    hits = sum(m['Atk'] * acts(m)[0] for m in lineup) / sum(m['Atk'] for m in lineup)
    heals = sum(m['Hp'] * acts(m)[1] for m in lineup) / sum(m['Hp'] for m in lineup)
    return hits / (1 - 0.9 * heals)


def scaling_rows(t):
    """The rows the formula gives for every level of the table."""
    mon = {m['Id']: m for m in t['ConfigMonster']}
    stages = {s['Level']: s for s in t['ConfigStage']}
    last = max(stages)
    rows = []
    for r in t['ConfigStatLvScale']:
        lv = r['Level']
        at = ATK_BASE + ATK_STEP * max(0, lv - 10)
        if lv <= 9:
            hs = EARLY_HP.get(lv, 58 + 2 * lv)
        else:
            lineup = [mon[i] for i in stages[min(lv, last)]['Monsters']]
            base = sum(m['Hp'] for m in lineup) * sum(m['Atk'] for m in lineup) / len(lineup)
            load = (LOAD_AT_10 * LOAD_GROWTH ** (min(lv, last) - 10) * LOAD_GROWTH_PAST ** max(0, lv - last) *
                    reforge_factor(lv))
            hs = int(round(load / (base * script_factor(lineup) / SCRIPT_REF * at / 100) * 100 / 5.0)) * 5
        rows.append({'Level': lv, 'HpScale': hs, 'AtkScale': at})
    return rows


# ---------------------------------------------------------------------------------------------------------------
# Reach: can a bullet, fired at any angle from the hand, touch a monster standing at design x 510 or 570?
SHOOT = (1.30, 0.90)  # assumed world position of the hand relative to the avatar's feet line (x from screen left)


def shape_hits(shape, px, py, r):
    kind = shape[0]
    ox, oy = shape[1], shape[2]
    if kind == 'cir':
        return math.hypot(px - ox, py - oy) <= shape[3] + r
    w, h = shape[3] / 2, shape[4] / 2
    if kind == 'box':
        return abs(px - ox) <= w + r and abs(py - oy) <= h + r
    # capsule: the long axis is the larger side
    if w >= h:
        cx = max(ox - (w - h), min(ox + (w - h), px))
        return math.hypot(px - cx, py - oy) <= h + r
    cy = max(oy - (h - w), min(oy + (h - w), py))
    return math.hypot(px - ox, py - cy) <= w + r


def first_contact(b, m, mx, angle, rot=0.0):
    sk = b['SpSkill'].split(',') if b['SpSkill'] else ['']
    speed = 4 * SPEED[b['Weight']] * (float(sk[1]) if sk[0] == 'SpdScale' else 1)
    g = 9.8 * (min(100, max(0, float(sk[1]))) if sk[0] == 'GravityScale' else 1)
    r = float(b['Collision'].split(',')[3 if b['Collision'].startswith('cir') else 4]) * 0.01 / (1 if b['Collision'].startswith('cir') else 2)
    vx, vy = speed * math.cos(math.radians(angle)), speed * math.sin(math.radians(angle))
    areas = [('N', collider('', '', '', m[f], True)) for f in ('NormalColl1', 'NormalColl2')] + \
            [('C', collider('', '', '', m['CrtColl'], True))]
    c, s = math.cos(math.radians(-rot)), math.sin(math.radians(-rot))
    t = 0.0
    while t <= 3.0:
        x, y = SHOOT[0] + vx * t - mx, SHOOT[1] + vy * t - 0.5 * g * t * t
        lx, ly = x * c - y * s, x * s + y * c
        for tag, a in areas:
            if a and shape_hits(a, lx, ly, r):
                return tag
        t += 1 / 120
    return None


def reach_table(t):
    print('\nReach (share of launch angles 0-90 that touch the monster; vital share in brackets), x 510 / 570:')
    mons = [m for m in t['ConfigMonster'] if m['Id'] in (501, 506, 507, 511, 516, 524)]
    print('%-16s' % 'bullet' + ''.join('%17s' % m['Name'][:15] for m in mons))
    for b in t['ConfigBullet']:
        line = '%-16s' % b['Res'][7:]
        for m in mons:
            cells = []
            for px in (5.10, 5.70):
                hits = [first_contact(b, m, px, a, m.get('RotateZ') or 0) for a in range(0, 91)]
                n = sum(1 for h in hits if h)
                v = sum(1 for h in hits if h == 'C')
                cells.append('%2d(%d)' % (n, v))
            line += '%17s' % '/'.join(cells)
        print(line)


# ---------------------------------------------------------------------------------------------------------------
# Battle and economy model
P_HIT, P_VITAL = 0.80, 0.25
START = (1001, 1002, 1003, 1004)


def poly(c, r):
    return c[0] * r * r + c[1] * r + c[2]


def coin_cost(b, r):
    a, bb, c = (int(x) for x in b['CoinCost'])
    return c + bb * r + a * int(float(r * r))


class Sim:
    def __init__(self, t, reforged=True):
        # A reforged player's shots carry the factor the scaling counts on at each stage (reforge_factor); the
        # model does not roll effects itself.
        self.reforged = reforged
        self.t = t
        self.bul = {b['Id']: b for b in t['ConfigBullet']}
        self.eff = {e['Id']: e for e in t['ConfigBulletExEff']}
        self.mon = {m['Id']: m for m in t['ConfigMonster']}
        self.stage = {s['Level']: s for s in t['ConfigStage']}
        self.scale = {s['Level']: s for s in t['ConfigStatLvScale']}
        self.hp = {r['Level']: r['Hp'] for r in t['ConfigPCHp']}
        self.cost = {r['Level']: r['Cost'] for r in t['ConfigPCHp']}
        ev = dict(exDmg=0.0, crt=0.0, crtF=1.5, low=None, exe=0.0)
        for i in range(2995, 3000):
            p = self.eff[i]['Effect'].split(',')
            if p[0] == 'exDmg': ev['exDmg'] += float(p[1])
            elif p[0].startswith('crt') and p[0].endswith('Dmg'): ev['crtF'] += float(p[1])
            elif p[0].startswith('crt'): ev['crt'] += float(p[1])
            elif p[0] == 'exDmgAtLowHp': ev['low'] = (float(p[1]), float(p[2]) * 100)
            elif p[0] == 'exDmgByEnemyHpLost': ev['exe'] = float(p[1]) * 100
        self.ev = ev

    def fight(self, level, rank, ranks, rng):
        """One attempt at a stage: (won, monsters defeated, turns)."""
        ev = self.ev
        A = sum(poly(self.bul[i]['ExAtk'], r) for i, r in ranks.items())
        battle = [self.bul[i] for i in START]
        hpmax = self.hp[rank]; hp = hpmax; cp = 0; used = [False] * 4; turns = kills = 0
        sc = self.scale[level]
        for mid in self.stage[level]['Monsters']:
            m = self.mon[mid]
            mmax = m['Hp'] * sc['HpScale'] * 0.01; mhp = mmax; matk = m['Atk'] * sc['AtkScale'] * 0.01
            acts = [a.split(',') for a in m['Act'].split(';')]
            tc = 0; picked = []; guard = False
            while True:
                turns += 1
                if turns > 400:
                    return False, kills, turns
                if all(used):
                    used = [False] * 4
                else:
                    i = used.index(False); b = battle[i]; used[i] = True
                    sk = b['SpSkill'].split(',') if b['SpSkill'] else ['']
                    n, red = 1, 0.0
                    if sk[0] == 'Ex1AtkOnAny': n, red = 2, float(sk[1])
                    bonus = ev['exDmg']
                    if ev['low'] and hp / hpmax < ev['low'][0]: bonus += (ev['low'][0] - hp / hpmax) * ev['low'][1]
                    bonus += (1 - mhp / mmax) * ev['exe']
                    base = (A + poly(b['Atk'], ranks[b['Id']])) * (1 + bonus - red)
                    if self.reforged:
                        base *= reforge_factor(level)
                    for k in range(n):
                        if rng.random() < P_HIT:
                            vital = rng.random() < P_VITAL
                            crit = k == 0 and rng.random() < ev['crt']
                            mhp -= base * (1.5 if vital else 1) * (ev['crtF'] if crit else 1) * (0.5 if guard else 1)
                            cp = min(10, cp + 1)
                    if mhp <= 0:
                        kills += 1
                        break
                guard = False
                a = acts[tc % len(acts)]
                if tc > 0 and tc % len(acts) == 0: picked = []
                if a[0] == 'rndAct':
                    c = [x for x in a[1:] if x not in picked] or a[1:]
                    if len(c) == len(a[1:]): picked = []
                    p = rng.choice(c); picked.append(p); seq = [p]
                elif a[0] == 'doubleAct':
                    seq = a[1:3]
                else:
                    seq = [a[0]]
                for name in seq:
                    if hp <= 0: break
                    guard = False
                    if name == 'atk': hp -= matk
                    elif name == 'crtAtk': hp -= 1.5 * matk
                    elif name == 'guard': guard = True
                    elif name == 'heal': mhp = min(mmax, mhp + 0.3 * mmax)
                tc += 1
                if hp <= 0:
                    return False, kills, turns
        return True, kills, turns

    def owned(self, level):
        return [b['Id'] for b in self.t['ConfigBullet']
                if b['UnlockStage'] == 0 or self.stage_level_of(b['UnlockStage']) < level]

    def stage_level_of(self, sid):
        return next(s['Level'] for s in self.t['ConfigStage'] if s['Id'] == sid)

    def winrate(self, level, rank, n=200, seed=1):
        rng = random.Random(seed)
        ranks = {i: (rank if i in START else max(1, int(rank * 0.7))) for i in self.owned(level)}
        return sum(self.fight(level, rank, ranks, rng)[0] for _ in range(n)) / n

    def needed(self, level):
        for r in range(1, len(self.hp) + 1):
            if self.winrate(level, r) >= 0.8:
                return r
        return None

    def playthrough(self, seed=1, upto=24, give_up=60):
        """(stage, rank after it, attempts so far, minutes) per stage cleared; stops at a stage lost give_up times."""
        rng = random.Random(seed)
        rank, coins, ranks, clock, tries, out = 1, 500, {i: 1 for i in START}, 0.0, 0, []
        for level in range(1, upto + 1):
            st = self.stage[level]
            here = 0
            while True:
                tries += 1
                here += 1
                if here > give_up:
                    return out
                won, kills, turns = self.fight(level, rank, ranks, rng)
                coins += kills * st['BattleGold']
                clock += turns * 9 + kills * 4.2 + 25  # seconds: one exchange of turns, the scroll, the result screen
                while True:
                    low = [i for i in START if ranks[i] < rank]
                    if low:
                        i = min(low, key=lambda i: ranks[i]); c = coin_cost(self.bul[i], ranks[i])
                        if coins >= c: coins -= c; ranks[i] += 1; continue
                        break
                    if rank < len(self.hp) and coins >= self.cost[rank]:
                        coins -= self.cost[rank]; rank += 1; continue
                    res = [i for i in ranks if i not in START and ranks[i] < rank]
                    if res:
                        i = min(res, key=lambda i: ranks[i]); c = coin_cost(self.bul[i], ranks[i])
                        if coins - c >= self.cost[rank] * 0.5: coins -= c; ranks[i] += 1; continue
                    break
                if won:
                    break
            for b in self.t['ConfigBullet']:
                if b['UnlockStage'] == st['Id'] and b['Id'] not in ranks: ranks[b['Id']] = 1
            out.append((level, rank, tries, clock / 60))
        return out


# ---------------------------------------------------------------------------------------------------------------
# Reforging as the bot does it: the rarity-3-and-up effects that add damage (and any of rarity 5) locked, the
# rest rolled (rarity weights 40/25/20/10/3, then the effect weights, groups not repeated); a hit's worth
# counted as the bot counts it (flat bonus, half the execute bonus, critical chance times its extra damage, a
# finisher on one shot in four, a charge on half of them).
RARE_WEIGHTS = (40, 25, 20, 10, 3)


def effect_worth(effects):
    edi = cc = scc = exe = 0.0
    cf, uf, sf = 1.5, 1.0, 1.0
    for e in effects:
        p = e['Effect'].split(',')
        k = p[0]
        if k == 'exDmg': edi += float(p[1])
        elif k.startswith('crt') and k.endswith('Dmg'): cf += float(p[1])
        elif k.startswith('crt'): cc += float(p[1])
        elif k == 'weightMod': edi += float(p[2])
        elif k.startswith('fin') and k.endswith('Dmg'): uf += float(p[-1])
        elif k.startswith('stock') and k.endswith('Dmg'): sf += float(p[-1])
        elif k.startswith('stock') and k.endswith('Cri'): scc += float(p[-1])
        elif k == 'exDmgByEnemyHpLost': exe = float(p[1]) * 100
    crit = min(1.0, cc + 0.5 * scc)
    return (1 + edi + 0.5 * exe) * (1 + crit * (cf - 1)) * (1 + (uf - 1) / 4) * (1 + (sf - 1) / 2)


def reforge_model(t, rerolls, runs=2000, seed=1):
    """Mean worth of a bullet's effects after so many rerolls, as a factor of the five starting effects."""
    rng = random.Random(seed)
    by_rarity = {r: [e for e in t['ConfigBulletExEff'] if e['Rarity'] == r] for r in range(1, 6)}
    start = [e for e in t['ConfigBulletExEff'] if 2995 <= e['Id'] <= 2999]

    def kept(e):
        k = e['Effect'].split(',')[0]
        adds = not k.endswith('Shld') and k not in ('exDmgAtLowHp', 'addExCP')
        return e['Rarity'] >= 5 or (e['Rarity'] >= 3 and adds)

    def draw(groups):
        a = rng.randint(0, sum(RARE_WEIGHTS))
        rarity = 6
        for i, w in enumerate(RARE_WEIGHTS):
            if w >= a:
                rarity = i + 1
                break
            a -= w
        pool = by_rarity.get(rarity, [])
        pool = [e for e in pool if e['Group'] not in groups] or pool
        a = rng.randint(0, sum(e['Weight'] for e in pool)) if pool else 0
        for e in pool:
            if e['Weight'] < a:
                a -= e['Weight']
            else:
                return e
        return None

    total = 0.0
    for _ in range(runs):
        effects = list(start)
        for _ in range(rerolls):
            locked = [e for e in effects if kept(e)]
            if len(locked) == len(effects):
                break
            groups, new = [e['Group'] for e in locked], []
            for _ in range(len(effects) - len(locked)):
                e = draw(groups + [x['Group'] for x in new])
                if e:
                    new.append(e)
            fresh = iter(new)
            effects = [e if kept(e) else next(fresh, e) for e in effects]
        total += effect_worth(effects)
    return total / runs / effect_worth(start)


def main():
    if '--write-scaling' in sys.argv:
        t = {n: load(n) for n in FIELDS}
        with open(os.path.join(CFG, 'ConfigStatLvScale.json'), 'w', encoding='utf-8') as f:
            f.write(json.dumps(scaling_rows(t), indent=2, ensure_ascii=False) + '\n')
    t = check()
    for p in problems:
        print('PROBLEM', p)
    print('%d problem(s)' % len(problems))
    if '--quick' in sys.argv:
        return 1 if problems else 0
    reach_table(t)
    sim = Sim(t)
    print('\nRank needed to win 4 times in 5 (model player):')
    print(' '.join('%d:%s' % (lv, sim.needed(lv)) for lv in sorted(sim.stage)))
    print('\nWin rate at rank 1 with the starting bullets: ' +
          ' '.join('stage %d %.0f%%' % (lv, 100 * sim.winrate(lv, 1)) for lv in (1, 2, 3)))
    print('\nPlaythrough of a player who upgrades (stage: rank after it / attempts so far / minutes of play):')
    for seed in (1, 2, 3):
        print(' '.join('%d:r%d/%d/%.0fm' % x for x in sim.playthrough(seed)))
    print('\nA bullet\'s effects after rerolls, as a factor of its fresh damage: ' +
          ' '.join('%d: x%.2f' % (n, reforge_model(t, n)) for n in (2, 4, 6, 8, 12)))
    print('\nThe same without reforging (a stage lost 60 times ends it):')
    bare = Sim(t, reforged=False)
    for seed in (1, 2, 3):
        print(' '.join('%d:r%d/%d/%.0fm' % x for x in bare.playthrough(seed)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
