// Typesets the program's equations and symbols, written as TeX in data/equazioni,
// into one SVG file per key, and writes the Qt resource file that lists them.
//
//   node componi.mjs <node_modules> <output dir> <file.tex>...
//
// A .tex file holds entries: a line "%% key" starts one, the lines after it up
// to the next "%%" line are its TeX. Entries without a key (the head of a file)
// are typeset first and only for their definitions (\newcommand). Keys are
// lower-case letters, digits and "_", unique over all files.
//
// MathJax's SVG output with fontCache 'none' is plain paths painted with
// currentColor; width and height are in ex, the viewBox in thousandths of an
// em. A TeX error does not throw in MathJax: it becomes an merror node, which
// fails the build here, as does any glyph left as <text> (Qt SVG would draw it
// with whatever font the machine has).
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const [moduli, uscita, ...sorgenti] = process.argv.slice(2);
if (!moduli || !uscita || sorgenti.length === 0) {
    console.error('usage: node componi.mjs <node_modules> <output dir> <file.tex>...');
    process.exit(2);
}
const require = createRequire(path.join(path.resolve(moduli), 'vesk.cjs'));
const {mathjax} = require('mathjax-full/js/mathjax.js');
const {TeX} = require('mathjax-full/js/input/tex.js');
const {SVG} = require('mathjax-full/js/output/svg.js');
const {liteAdaptor} = require('mathjax-full/js/adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = require('mathjax-full/js/handlers/html.js');
require('mathjax-full/js/input/tex/base/BaseConfiguration.js');
require('mathjax-full/js/input/tex/ams/AmsConfiguration.js');
require('mathjax-full/js/input/tex/newcommand/NewcommandConfiguration.js');

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const documento = mathjax.document('', {
    InputJax: new TeX({packages: ['base', 'ams', 'newcommand']}),
    OutputJax: new SVG({fontCache: 'none'}),
});

function leggi(file) {
    const voci = [];
    let corrente = {chiave: null, riga: 1, tex: []};
    fs.readFileSync(file, 'utf8').split('\n').forEach((testo, i) => {
        const m = /^%%\s*(\S+)?/.exec(testo);
        if (m) {
            voci.push(corrente);
            corrente = {chiave: m[1] ?? null, riga: i + 1, tex: []};
        } else {
            corrente.tex.push(testo);
        }
    });
    voci.push(corrente);
    return voci.map((v) => ({...v, file, tex: v.tex.join('\n').trim()}));
}

const errori = [];
const chiavi = new Map();
const voci = sorgenti.flatMap(leggi);
// Definitions first, so that every entry may use them.
for (const v of voci.filter((v) => v.chiave === null && v.tex !== ''))
    documento.convert(v.tex, {display: true});

const svg = new Map();
for (const v of voci.filter((v) => v.chiave !== null)) {
    const dove = `${v.file}:${v.riga}`;
    if (!/^[a-z0-9_]+$/.test(v.chiave)) {
        errori.push(`${dove}: key "${v.chiave}" is not lower-case letters, digits and _`);
        continue;
    }
    if (chiavi.has(v.chiave)) {
        errori.push(`${dove}: key "${v.chiave}" already used at ${chiavi.get(v.chiave)}`);
        continue;
    }
    chiavi.set(v.chiave, dove);
    if (v.tex === '') {
        errori.push(`${dove}: "${v.chiave}" has no TeX`);
        continue;
    }
    const nodo = documento.convert(v.tex, {display: true});
    const testo = adaptor.innerHTML(nodo);
    const sbaglio = /data-mjx-error="([^"]*)"/.exec(testo);
    if (sbaglio) {
        errori.push(`${dove}: "${v.chiave}": ${sbaglio[1]}`);
        continue;
    }
    if (/<text[\s>]/.test(testo)) {
        errori.push(`${dove}: "${v.chiave}" has a character without a MathJax glyph`);
        continue;
    }
    svg.set(v.chiave, testo + '\n');
}
if (errori.length > 0) {
    for (const e of errori)
        console.error(e);
    process.exit(1);
}

// Only files whose content changed are rewritten, so that nothing downstream
// rebuilds for an edit that changes no picture.
function scrivi(file, contenuto) {
    if (fs.existsSync(file) && fs.readFileSync(file, 'utf8') === contenuto)
        return;
    fs.writeFileSync(file, contenuto);
}
fs.mkdirSync(uscita, {recursive: true});
for (const vecchio of fs.readdirSync(uscita))
    if (vecchio.endsWith('.svg') && !svg.has(vecchio.slice(0, -4)))
        fs.unlinkSync(path.join(uscita, vecchio));
const ordinate = [...svg.keys()].sort();
for (const k of ordinate)
    scrivi(path.join(uscita, `${k}.svg`), svg.get(k));
scrivi(path.join(uscita, 'equazioni.qrc'),
       '<RCC>\n  <qresource prefix="/equazioni">\n'
       + ordinate.map((k) => `    <file>${k}.svg</file>\n`).join('')
       + '  </qresource>\n</RCC>\n');
console.log(`typeset ${ordinate.length} equations and symbols`);
