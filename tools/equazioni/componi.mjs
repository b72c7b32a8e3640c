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
//
// A tall delimiter (a brace over several rows) is built from pieces and a
// stretched extender glyph, which MathJax clips to its length with a nested
// <svg>. Qt SVG draws no nested <svg> and loses what follows it, so each one
// becomes the rectangle it shows: an extender is a straight bar, clipped to
// its straight middle. Any other nested <svg> fails the build.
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

// The x and y ranges of a path written with absolute commands.
function estensione(d) {
    const xs = [], ys = [];
    const parti = d.match(/[A-Za-z]|-?\d*\.?\d+(?:e[-+]?\d+)?/g) ?? [];
    const coppie = {M: 1, L: 1, T: 1, Q: 2, S: 2, C: 3};
    let comando = null;
    for (let i = 0; i < parti.length;) {
        if (/[A-Za-z]/.test(parti[i])) {
            comando = parti[i++];
            if (comando === 'Z')
                continue;
            if (!(comando in coppie) && comando !== 'H' && comando !== 'V')
                return null;
        }
        if (comando === 'H')
            xs.push(+parti[i++]);
        else if (comando === 'V')
            ys.push(+parti[i++]);
        else if (comando in coppie)
            for (let k = 0; k < coppie[comando]; ++k) {
                xs.push(+parti[i++]);
                ys.push(+parti[i++]);
            }
        else
            return null;
    }
    return {x0: Math.min(...xs), x1: Math.max(...xs), y0: Math.min(...ys), y1: Math.max(...ys)};
}

// Each nested <svg> holding one stretched extender, as its rectangle.
function senzaSvgAnnidati(testo) {
    const annidato = /<svg width="([-\d.]+)" height="([-\d.]+)" y="([-\d.]+)" x="([-\d.]+)" viewBox="([-\d. ]+)"><path data-c="\w+" d="([^"]*)" transform="scale\(([-\d.]+),([-\d.]+)\)"><\/path><\/svg>/g;
    let sbaglio = null;
    const fuori = testo.replace(annidato, (tutto, w, h, y, x, vista, d, sx, sy) => {
        const [vx, vy, vw, vh] = vista.trim().split(/\s+/).map(Number);
        const e = estensione(d);
        [w, h, y, x, sx, sy] = [w, h, y, x, sx, sy].map(Number);
        if (!e || w <= 0 || h <= 0) {
            sbaglio = 'an extender that is not a plain path';
            return tutto;
        }
        const g = {x0: e.x0 * sx, x1: e.x1 * sx, y0: e.y0 * sy, y1: e.y1 * sy};
        // Stretched along one axis, the bar must cover the window there.
        const verticale = sx === 1 && g.y0 <= vy && g.y1 >= vy + vh;
        const orizzontale = sy === 1 && g.x0 <= vx && g.x1 >= vx + vw;
        if (!verticale && !orizzontale) {
            sbaglio = 'an extender that does not span its window';
            return tutto;
        }
        const cx0 = verticale ? Math.max(g.x0, vx) : vx, cx1 = verticale ? Math.min(g.x1, vx + vw) : vx + vw;
        const cy0 = orizzontale ? Math.max(g.y0, vy) : vy, cy1 = orizzontale ? Math.min(g.y1, vy + vh) : vy + vh;
        const kx = w / vw, ky = h / vh;
        const n = (v) => +v.toFixed(2);
        return `<rect width="${n((cx1 - cx0) * kx)}" height="${n((cy1 - cy0) * ky)}" x="${n(x + (cx0 - vx) * kx)}" `
               + `y="${n(y + (cy0 - vy) * ky)}"></rect>`;
    });
    if (!sbaglio && /<svg[\s>]/.test(fuori.slice(4)))
        sbaglio = 'a nested <svg> Qt SVG would not draw';
    return {svg: fuori, sbaglio};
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
    const piatto = senzaSvgAnnidati(testo);
    if (piatto.sbaglio) {
        errori.push(`${dove}: "${v.chiave}" has ${piatto.sbaglio}`);
        continue;
    }
    svg.set(v.chiave, piatto.svg + '\n');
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
